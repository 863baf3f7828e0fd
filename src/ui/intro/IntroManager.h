#pragma once
// The intro screen: reads the player's data (user data, then progress, then settings) behind a progress
// bar, then loads the home scene.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"

namespace KTool::UI {
class Proccess;
}

namespace Tarnwick::UI::Intro {

class IntroManager : public engine::Component {
public:
    ENGINE_REFLECT(IntroManager);

    static constexpr const char* _format_text_proccess = "{0} %";

    void Start() override;
    /// Clamped into 0..1; the bar's text is the whole percentage.
    void SetProccessValue(float proccessValue);
    float ProccessValue() const { return proccessValue; }
    /// The scene the intro hands over to (the home scene unless a scene asks for another).
    const std::string& NextScene() const { return nextScene; }
    void SetNextScene(const std::string& name) { nextScene = name; }

    engine::Ref<KTool::UI::Proccess> proccess;
    std::string nextScene;

private:
    engine::Routine Loading();
    float proccessValue = 0.0f;
};

} // namespace Tarnwick::UI::Intro
