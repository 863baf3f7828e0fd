#pragma once
// Third tutorial step: a pulsing text shown while people still wait on their house.
#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Text;
}

namespace Tarnwick::Game::Tutorial {

class StepThree : public engine::Component {
public:
    ENGINE_REFLECT(StepThree);

    void Init();
    void Show();
    void Hide();
    bool IsShow() const { return isShow; }
    engine::ui::Text* ImgTutorial_3() const { return imgTutorial_3.get(); }

    void Start() override;
    void Update() override;

private:
    void UpdateTutorial();

    engine::Ref<engine::ui::Text> imgTutorial_3;
    engine::RoutineHandle textAnimation;
    bool isInit = false;
    bool isShow = false;
    /// The first look at the people decides whether the text, on from the start, stays.
    bool isSettled = false;
};

} // namespace Tarnwick::Game::Tutorial
