#pragma once
// The platform bridge the game calls for rewarded videos and the outside pages it links to (store page, fan
// group); one instance kept for the whole run.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/Routine.h"
#include "tool/PersistentSingleton.h"

namespace engine::ui {
class Image;
}

class CC_Interface : public KTool::PersistentSingleton<CC_Interface> {
public:
    ENGINE_REFLECT(CC_Interface);

    /// The live bridge, or null; never creates one.
    static CC_Interface* Instance() { return Registered(); }
    static CC_Interface* current() { return Registered(); }

    /// Shows a rewarded video; callback gets true only when the reward was earned. where and level are for
    /// reporting. Without the ads component the answer is false at once.
    void ShowRewardAds(std::function<void(bool)> callback, const std::string& where, int level);
    /// Convenience for callers that may run without a bridge: false at once when there is none.
    static void RequestRewardAds(std::function<void(bool)> callback, const std::string& where, int level);

    /// Five stars in the rating popup: the in-app review, or this game's store page without one.
    void RateInApp();
    void ShowReviewInApp() { RateInApp(); }
    /// Opens this game's store page.
    void OpenUpdate();
    /// Opens the fan group: the social app's link, then its web page.
    void JoinGroup();
    /// Opens linkPush when it is set.
    void OnOpenGamePush();
    /// This game's store page: the configured app-details address with "id=" the package; empty when
    /// no store address is configured.
    static std::string StorePageUrl();
    /// Opens an outside address (a promoted game's store page) with the system; nothing for an empty one.
    static void OpenLink(const std::string& url);

    /// An authored promotion link.
    std::string linkPush;

    // More games: the list (filled by CC_MoreGame) and the icon rotation of the home screen's button.
    /// Starts the rotation for img; it ends by itself once the image is gone.
    void RandomIconMoregame(engine::ui::Image* img);
    engine::Routine _RandomMoreGame(engine::Ref<engine::ui::Image> img);
    /// Picks a game and loads its icon into img.
    void GeneralIcon(engine::ui::Image* img);
    void RandomApp();
    engine::Routine createIcon(engine::Ref<engine::ui::Image> img);
    /// Opens the store link of the game picked last.
    void clickMoreGame();

    std::vector<std::string> linkApp;
    std::vector<std::string> linkIcon;
    int _numb = 0;
    std::string UrlMoreGame;
    std::string UrlIconMoreGame;
    int count = 0;
};
