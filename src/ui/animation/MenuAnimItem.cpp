/*
 * Registers the shared abstract item type, which reflects no fields itself.
 */
#include "ui/animation/MenuAnimItem.h"

namespace Tarnwick::UI::Animation {
ENGINE_REGISTER_COMPONENT(MenuAnimItem, engine::Component);
void MenuAnimItem::Reflect(engine::TypeBuilder<MenuAnimItem>&) {}
} // namespace Tarnwick::UI::Animation
