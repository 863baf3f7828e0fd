/*
 * Keeps one progress value and one caption, and copies each to its widget when that is set.
 */
#include "tool/ui/Proccess.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace KTool::UI {
ENGINE_REGISTER_COMPONENT(Proccess, engine::Component);
void Proccess::Reflect(engine::TypeBuilder<Proccess>& t) {
    t.Field("imtProccess", &Proccess::imtProccess)
        .Field("txtProccess", &Proccess::txtProccess)
        .Field("minValue", &Proccess::minValue);
}

void Proccess::SetValue(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    // Exactly 0 stays empty, but a small start is lifted: with a minValue of 0.1, 0.03 becomes
    // 0.1, and Value() then returns 0.1 too.
    if (v > 0.0f && v < minValue) v = minValue;
    value = v;
    if (imtProccess) imtProccess->SetFillAmount(v);
}

void Proccess::SetText(const std::string& t) {
    text = t;
    if (txtProccess) txtProccess->SetText(t);
}
} // namespace KTool::UI
