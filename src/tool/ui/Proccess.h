#pragma once
// A fill bar with an optional caption: the value shows as the fill amount, with a smallest visible fill.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace KTool::UI {

class Proccess : public engine::Component {
public:
    ENGINE_REFLECT(Proccess);
    float Value() const { return value; }
    /// Clamped into 0 to 1; anything above 0 shows at least minValue.
    void SetValue(float v);
    const std::string& Text() const { return text; }
    void SetText(const std::string& t);

    engine::Ref<engine::ui::Image> imtProccess;
    engine::Ref<engine::ui::Text> txtProccess;
    float minValue = 0.0f;

private:
    float value = 0.0f;
    std::string text;
};

} // namespace KTool::UI
