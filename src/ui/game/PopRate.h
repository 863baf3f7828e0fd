#pragma once
// The rating prompt: one to five stars, every few won levels until the player has rated once. Five
// stars open the platform's review; fewer only close the prompt.
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "ui/animation/MenuBase.h"
#include "ui/game/RewardChain.h"

namespace engine {
class ParticleSystem;
class Sprite;
namespace ui {
class Image;
}
} // namespace engine

namespace Tarnwick::UI::Game {

class PopRateTutorial;

class PopRate : public Animation::MenuBase {
public:
    ENGINE_REFLECT(PopRate);

    /// Counts one run of the complete popup's show; true when the prompt is due. Never true once the
    /// player has rated.
    static bool CheckShow();
    void Show(float delay = 0.0f) override;
    void Hide() override;
    void OnClick_Star(int index);
    void OnClick_No();
    void OnApplicationFocus(bool hasFocus) override { focus = hasFocus; }

    /// How many stars are lit.
    int LitStars() const;
    bool IsThanksShown() const;
    bool IsButton() const { return isButton; }

    engine::Ref<PopRateTutorial> tutorial;
    engine::Ref<engine::ui::Image> panelThanks, imgThanks;
    engine::Ref<engine::ParticleSystem> effectFirework_Paper;
    std::vector<engine::Ref<engine::ui::Image>> imgStars;
    std::shared_ptr<engine::Sprite> spriteActive, spriteDeactive;

    // The stars' buttons, one handler each (authored events carry no argument).
    void OnClick_Star1() { OnClick_Star(0); }
    void OnClick_Star2() { OnClick_Star(1); }
    void OnClick_Star3() { OnClick_Star(2); }
    void OnClick_Star4() { OnClick_Star(3); }
    void OnClick_Star5() { OnClick_Star(4); }

private:
    engine::Routine RateAnimation(int index);
    void LightStars(int count);

    bool isButton = false;
    bool focus = true;
    ReadingDirection direction;
};

} // namespace Tarnwick::UI::Game
