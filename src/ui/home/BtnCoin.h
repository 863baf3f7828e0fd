#pragma once
// The coin counter: counts smoothly to the player's coins (a count takes about a second, never slower
// than minVelocity coins a second) and raises onClick when tapped.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Registry.h"

namespace engine::ui {
class Text;
}

namespace Tarnwick::UI::Home {

class BtnCoin : public engine::Component {
public:
    ENGINE_REFLECT(BtnCoin);

    /// The player's coins, 0 without user data.
    static int CurrentCoin();

    void Start() override { Init(); }
    void OnEnable() override;
    void Update() override { UpdateCoin(); }
    void Init();
    void UpdateCoin();
    void OnClick();
    /// The number shown now.
    float ShownCoin() const { return oldCoin; }

    engine::Ref<engine::ui::Text> txtCoin;
    int minVelocity = 5;
    engine::Event onClick;

private:
    void ShowCoin();
    bool isInit = false;
    float oldCoin = 0.0f;
    float deltaValue = -1.0f;
};

} // namespace Tarnwick::UI::Home
