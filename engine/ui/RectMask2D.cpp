/*
 * Registers the mask as a component without any reflected fields.
 */
#include "engine/ui/RectMask2D.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(RectMask2D, engine::Component);
void RectMask2D::Reflect(TypeBuilder<RectMask2D>&) {}

} // namespace engine::ui
