#pragma once
// A house of the level: the burning one people start on, or the safe one they must reach. The starting
// house also runs the tap-and-hold rescue that sends its people onto the completed rope.
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/Routine.h"
#include "game/house/Land.h"

namespace engine::ui {
class Canvas;
class Text;
} // namespace engine::ui
namespace DrawRope {
class RopeControl;
}

namespace Tarnwick::Game::House {

class HouseSkin;

class HouseControl : public Land {
public:
    ENGINE_REFLECT(HouseControl);

    static constexpr const char* _format_human_proccess = "{0}/{1}";
    /// Bottom and top bands, in pixels of a 1920-pixel-high screen, where a touch starts no rescue.
    static constexpr int mouseRescuing_bot = 140;
    static constexpr int mouseRescuing_top = 300;

    /// Makes this the starting house and fills it with people.
    virtual void StartupDanger(int humanInHouseFire);
    /// Makes this the safe house with a target count.
    virtual void StartupSafe(int humanNeedHelp);
    /// Skin names of the people on the house, in arrival order.
    virtual std::vector<std::string> GetHumans() const;

    LandState State() const override { return state; }
    int HumanCount() const override { return static_cast<int>(humans.size()); }
    void Humans_Add(Human::HumanControl* human) override;

    bool IsEnableRescuing() const { return isEnableRescuing; }
    void SetIsEnableRescuing(bool enable) { isEnableRescuing = enable; }
    bool IsRescuing() const { return isRescuing; }
    HouseSkin* GetHouseSkin() const { return houseSkin.get(); }
    int HumanNeedHelp() const { return humanNeedHelp; }
    void ChangeState();

    /// Starts a rescue hold when the rope is complete and the touch is outside the interface bands.
    void BtnRescuing_Down();
    /// Ends a rescue hold (for an interface event; the frame update ends it when the pointer lifts).
    void BtnRescuing_Up();
    /// Whether a touch at this height (pixels from the bottom) of a screen this high may start a hold.
    static bool InRescueBand(float y, float screenHeight);

    engine::ui::Canvas* Canvas() const { return canvas.get(); }
    engine::ui::Text* TxtHumanProccess() const { return txtHumanProccess.get(); }

    void Start() override;
    void Update() override;

protected:
    engine::Routine Rescuing();
    void SetCounter(int saved);

    engine::Ref<HouseSkin> houseSkin;
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::ui::Text> txtHumanProccess;
    LandState state = LandState::Danger;
    engine::Ref<DrawRope::RopeControl> ropeControl;
    std::vector<engine::Ref<Human::HumanControl>> humans;
    int humanNeedHelp = 0;
    bool isEnableRescuing = false;
    bool isRescuing = false;
};

} // namespace Tarnwick::Game::House
