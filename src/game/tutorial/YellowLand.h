#pragma once
// A tutorial text that pulses for as long as its level lives.
#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace engine::ui {
class Text;
}

namespace Tarnwick::Game::Tutorial {

class YellowLand : public engine::Component {
public:
    ENGINE_REFLECT(YellowLand);
    engine::ui::Text* TxtTutorial() const { return txtTutorial.get(); }
    void Start() override;

private:
    engine::Ref<engine::ui::Text> txtTutorial;
};

} // namespace Tarnwick::Game::Tutorial
