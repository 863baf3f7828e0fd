#include "tool/background/BackgroundControl.h"

namespace KTool::Background {

ENGINE_REGISTER_COMPONENT(BackgroundControl, engine::Component);
void BackgroundControl::Reflect(engine::TypeBuilder<BackgroundControl>&) {}

BackgroundControl::~BackgroundControl() {
    if (instance == this) instance = nullptr;
}

void BackgroundControl::Awake() { instance = this; }

} // namespace KTool::Background
