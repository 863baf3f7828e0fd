#pragma once
// The loading panel shown while a level or scene loads: a bar with its progress, covering the screen.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace engine::ui {
class Text;
}

namespace KTool::UI {

class Proccess;

class PopLoading : public engine::Component {
public:
    ENGINE_REFLECT(PopLoading);
    virtual float Value() const;
    virtual void SetValue(float v);
    virtual const std::string& Text() const;
    virtual void SetText(const std::string& t);
    /// Switches the bar's object (the whole panel) on or off.
    virtual void Show();
    virtual void Hide();
    bool IsShown() const;
    bool IsShow() const { return IsShown(); }
    Proccess* GetProccess() const { return proccess.get(); }

protected:
    engine::Ref<Proccess> proccess;
    /// Shows the value as a whole percentage ("45 %"); may be absent.
    engine::Ref<engine::ui::Text> txtPercent;
    // Without a bar (a bare panel in tests) the panel keeps the values itself.
    float value = 0.0f;
    std::string text;
    bool shown = false;
};

} // namespace KTool::UI
