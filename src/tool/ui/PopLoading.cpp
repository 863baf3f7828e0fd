#include "tool/ui/PopLoading.h"

namespace KTool::UI {
ENGINE_REGISTER_COMPONENT(PopLoading, engine::Component);
void PopLoading::Reflect(engine::TypeBuilder<PopLoading>&) {}
} // namespace KTool::UI
