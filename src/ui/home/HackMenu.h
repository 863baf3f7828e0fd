#pragma once
// The developer panel: sets the coins, opens the story and each challenge up to a level, shows or hides
// the debug console.
#include <string>

#include "engine/core/Registry.h"
#include "ui/animation/MenuBase.h"

namespace engine::ui {
class InputField;
class Text;
} // namespace engine::ui

namespace Tarnwick::UI::Home {

class HackMenu : public Animation::MenuBase {
public:
    ENGINE_REFLECT(HackMenu);

    void OnClick_DebugLog();
    void OnClick_Apply();
    void OnClick_Close();

    /// A whole number as typed; anything else reads as 0.
    static int ReadNumber(const std::string& text);
    /// "True" or "False" in any case; ok says whether it was one of them (anything else reads as false).
    static bool ReadBool(const std::string& text, bool* ok = nullptr);

    engine::Ref<Animation::MenuBase> homeMenu;
    engine::Ref<engine::ui::InputField> inputCoin, inputNormal, inputTimeLimit, inputTheHell, inputRopeLimit;
    engine::Ref<engine::ui::Text> txtBtnDebugLog;

protected:
    void OnShow() override;

private:
    void BackHome();
};

} // namespace Tarnwick::UI::Home
