/*
 * Passes progress and caption on to the bar when one is set, and otherwise answers from its own
 * copies. Setters write the local copy either way, while getters ask the bar first, so the value
 * read back can differ from the one set.
 */
#include "tool/ui/PopLoading.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "tool/Format.h"
#include "tool/ui/Proccess.h"

namespace KTool::UI {
ENGINE_REGISTER_COMPONENT(PopLoading, engine::Component);
void PopLoading::Reflect(engine::TypeBuilder<PopLoading>& t) {
    t.Field("proccess", &PopLoading::proccess).Field("txtPercent", &PopLoading::txtPercent);
}

float PopLoading::Value() const { return proccess ? proccess->Value() : value; }

void PopLoading::SetValue(float v) {
    value = v;
    if (proccess) proccess->SetValue(v);
    // Value() is read back instead of using v, so the label agrees with the bar's clamping and
    // smallest fill: with a minValue of 0.05, setting 0.01 shows "5 %".
    if (txtPercent)
        txtPercent->SetText(
            KTool::Format("{0} %", std::to_string(static_cast<int>(std::lround(Value() * 100.0f)))));
}

const std::string& PopLoading::Text() const { return proccess ? proccess->Text() : text; }

void PopLoading::SetText(const std::string& t) {
    text = t;
    if (proccess) proccess->SetText(t);
}

void PopLoading::Show() {
    shown = true;
    if (proccess) proccess->gameObject()->SetActive(true);
}

void PopLoading::Hide() {
    shown = false;
    if (proccess) proccess->gameObject()->SetActive(false);
}

bool PopLoading::IsShown() const { return proccess ? proccess->gameObject()->activeSelf() : shown; }
} // namespace KTool::UI
