#pragma once
// The challenge menu: the three challenges with their progress, lock state and new-unlock mark; a tap
// starts an open challenge, explains a locked one, or offers to play a finished one again.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Registry.h"
#include "localization/Key.h"
#include "ui/animation/MenuBase.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui
namespace KTool::UI {
class PopupMessage;
}
namespace Tarnwick::Data {
class GameChallenge;
}

namespace Tarnwick::UI::Challenge {

class ChallengeMenu : public Animation::MenuBase {
public:
    ENGINE_REFLECT(ChallengeMenu);
    static constexpr const char* _format_txt_proccess = "{0}/{1}";

    /// Fills the three progress displays and new marks, then clears the challenges' new flags.
    void LoadData();

    void OnClick_HurryUp();
    void OnClick_Hardest();
    void OnClick_Limit();
    void OnClick_Back();
    void OnClick_Shop();
    /// The restart popup's confirm button.
    void OnClick_ResetChallenge();
    void OnClick_HidePopup(KTool::UI::PopupMessage* popup);
    void Reset_ChallengeHurryUp();
    void Reset_ChallengeHardest();
    void Reset_ChallengeLimit();

    engine::Ref<Animation::MenuBase> homeMenu;
    engine::Ref<Animation::MenuBase> shopMenu;
    engine::Ref<KTool::UI::PopupMessage> popChallengeLock;
    engine::Ref<KTool::UI::PopupMessage> popChallengeReset;
    engine::Ref<engine::ui::Text> txtName_HurryUp, txtProccess_HurryUp;
    engine::Ref<engine::ui::Image> imgProccess_HurryUp;
    engine::Ref<engine::GameObject> icon_Warning_TimeLimit;
    engine::Ref<engine::ui::Text> txtName_Hardest, txtProccess_Hardest;
    engine::Ref<engine::ui::Image> imgProccess_Hardest;
    engine::Ref<engine::GameObject> icon_Warning_TheHell;
    engine::Ref<engine::ui::Text> txtName_Limit, txtProccess_Limit;
    engine::Ref<engine::ui::Image> imgProccess_Limit;
    engine::Ref<engine::GameObject> icon_Warning_RopeLimit;
    /// Shown on a challenge the story has not opened yet.
    engine::Ref<engine::GameObject> icon_Lock_TimeLimit, icon_Lock_TheHell, icon_Lock_RopeLimit;
    Key titleNoInterNet = Key::Opp;
    Key messageChallengeIsLock = Key::ChallengeOpenAtLevel;
    Key messageChallengeComplete = Key::YouCompleteThisChallenge;
    /// The home menu's play operations (PlayGameHurryUp, PlayGameHardest, PlayGameLimit), bound in the scene.
    engine::Event onPlayHurryUp, onPlayHardest, onPlayLimit;

    /// A menu authored as shown fills itself when it starts.
    void Start() override;

protected:
    void OnInit() override;
    void OnShow() override { LoadData(); }

private:
    struct Mode {
        Data::GameChallenge* progress;
        engine::Event* play;
        void (ChallengeMenu::*reset)();
        bool upperTitle; // the restart popup's title in capitals
    };
    void Choose(const Mode& mode);
    void Display(Data::GameChallenge* progress, engine::ui::Image* fill, engine::ui::Text* text,
                 engine::GameObject* mark, engine::GameObject* lock);

    /// The rows laid out for the language: read from the right in Arabic.
    void FollowReadingDirection();

    std::function<void()> callbackResetChallenge;
    bool isLoaded = false;
    bool isMirrored = false;
};

} // namespace Tarnwick::UI::Challenge
