#pragma once
// The loading panel shown while a level or scene loads: a progress value and a caption.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace KTool::UI {

class PopLoading : public engine::Component {
public:
    ENGINE_REFLECT(PopLoading);
    virtual float Value() const { return value; }
    virtual void SetValue(float v) { value = v; }
    virtual const std::string& Text() const { return text; }
    virtual void SetText(const std::string& t) { text = t; }
    virtual void Show() { shown = true; }
    virtual void Hide() { shown = false; }
    bool IsShown() const { return shown; }

protected:
    float value = 0.0f;
    std::string text;
    bool shown = false;
};

} // namespace KTool::UI
