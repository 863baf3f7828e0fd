#pragma once
// The pause popup: freezes the level (time scale 0, and its sounds), and offers continue, home and the
// music, sound and vibration switches, which act on the settings store.
#include <vector>

#include "ui/animation/MenuBase.h"

namespace engine {
class AudioSource;
}

namespace Tarnwick::UI::Game {

class BtnSwitch;
class GameMenu;

class PopPause : public Animation::MenuBase {
public:
    ENGINE_REFLECT(PopPause);
    void Show(float delay = 0.0f) override;
    void Hide() override;
    void OnEnable() override;

    void OnClick_Continue();
    void OnClick_Home();
    /// Starts the level over (time runs again first).
    void OnClick_Replay();
    void OnClick_SelectLevel();
    void OnClick_Music();
    void OnClick_Sound();
    void OnClick_Vibration();

    BtnSwitch* Music() const { return btnMusic.get(); }
    BtnSwitch* Sound() const { return btnSound.get(); }
    BtnSwitch* Vibration() const { return btnVibration.get(); }

    /// The level HUD (found in the scene when not set).
    engine::Ref<GameMenu> gameMenu;
    GameMenu* Menu();
    engine::Ref<BtnSwitch> btnMusic;
    engine::Ref<BtnSwitch> btnSound;
    engine::Ref<BtnSwitch> btnVibration;

protected:
    void OnInit() override;

private:
    /// Every sound of the level holds still with the clock; the popup's own clicks still play.
    void HoldSounds();
    void ReleaseSounds();
    std::vector<engine::Ref<engine::AudioSource>> held;
    bool isFrozen = false;
};

} // namespace Tarnwick::UI::Game
