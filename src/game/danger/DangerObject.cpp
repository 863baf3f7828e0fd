#include "game/danger/DangerObject.h"

namespace Tarnwick::Game::Danger {
ENGINE_REGISTER_COMPONENT(DangerObject, engine::Component);
void DangerObject::Reflect(engine::TypeBuilder<DangerObject>& t) { t.Field("isEnable", &DangerObject::isEnable); }
} // namespace Tarnwick::Game::Danger
