#pragma once
// The home screen: Play, the ways to level selection, challenges, shop and settings, the star bar, and
// the start of a game scene behind the loading panel.
#include <string>

#include "engine/core/Registry.h"
#include "engine/core/Routine.h"
#include "ui/animation/MenuBase.h"

namespace KTool::UI {
class PopLoading;
class Proccess;
} // namespace KTool::UI

namespace Tarnwick::UI::Home {

class HomeMenu : public Animation::MenuBase {
public:
    ENGINE_REFLECT(HomeMenu);

    static constexpr const char* _format_txt_star = "{0}/{1}";
    /// The home music track last played in this run; -1 before the first visit.
    static inline int BackgroundMusicIndex = -1;

    void Start() override;
    void OnDestroy() override;
    /// Fills the star bar and the new-challenge mark.
    void LoadData();

    void PlayGameNormal() { StartRoutine(ToScene_Game(sceneGameNormal)); }
    void PlayGameHurryUp() { StartRoutine(ToScene_Game(sceneGameHurryUp)); }
    void PlayGameHardest() { StartRoutine(ToScene_Game(sceneGameHardest)); }
    void PlayGameLimit() { StartRoutine(ToScene_Game(sceneGameLimit)); }
    /// Shows the home menu again after a menu that replaced it.
    void ShowAgain() { Show(0.5f); }

    void OnClick_Play();
    void OnClick_SelecLevel();
    void OnClick_Challenge();
    void OnClick_Shop();
    void OnClick_Setting();

    /// True while a game scene is being started (nothing can stop it).
    bool IsLoadingScene() const { return isLoadingScene; }

    engine::Ref<Animation::MenuBase> settingMenu;
    engine::Ref<Animation::MenuBase> challengeMenu;
    engine::Ref<Animation::MenuBase> shopMenu;
    engine::Ref<Animation::MenuBase> selectLevelMenu;
    engine::Ref<KTool::UI::PopLoading> popLoading;
    engine::Ref<KTool::UI::Proccess> proccessStar;
    engine::Ref<engine::GameObject> icon_WarningChallenge;
    std::string sceneGameNormal;
    std::string sceneGameHurryUp;
    std::string sceneGameHardest;
    std::string sceneGameLimit;

protected:
    void OnShow() override { LoadData(); }

private:
    engine::Routine ToScene_Game(std::string sceneName);
    bool isLoadingScene = false;
};

} // namespace Tarnwick::UI::Home
