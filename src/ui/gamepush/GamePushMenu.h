#pragma once
// Promotes one other game named by the remote configuration: its name, its downloaded icon and a coin
// reward; the download button opens its store page and pays the coins. Offered when its scene starts,
// at most once per levelIsShow levels of progress, never again for a link the player has followed.
#include <memory>
#include <string>

#include "engine/core/Registry.h"
#include "engine/core/Routine.h"
#include "ui/animation/MenuBase.h"

namespace engine {
class Component;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace Tarnwick::UI::GamePush {

class GamePushMenu : public Animation::MenuBase {
public:
    ENGINE_REFLECT(GamePushMenu);

    static constexpr const char* _sprite_name = "Sprite download form Server";
    static constexpr const char* _format_coin = "+{0}";
    /// Where the coins come from, in the play events.
    static constexpr const char* _log_where = "game_push";

    /// The progress total at the last check; -1 until the first check of the run.
    static inline int totalLevel = -1;

    static std::string GameName();
    static std::string GameLink();
    static std::string GameIconLink();
    static int GameAddCoin();

    /// Loads the promoted game's icon into image, the download running on component.
    static void CreateIconPush(engine::Component* component, engine::ui::Image* image);

    void Start() override;
    bool CheckShow();
    void Show(float delay = 0.0f) override;
    void Hide() override;
    void OnClick_Download();
    void OnClick_No();

    bool IsInit() const { return isInit; }
    /// The popup is wanted on screen (it may still wait for its icon).
    bool IsShowWanted() const { return isShow; }

    engine::Ref<engine::ui::Image> imgGameIcon;
    engine::Ref<engine::ui::Text> txtGameName;
    engine::Ref<engine::ui::Text> txtGameCoin;
    /// Seconds to wait for the icon; 0 or less waits as long as the scene lives.
    float timeOut = 10.0f;
    int levelIsShow = 5;

private:
    engine::Routine ShowAnimation();
    static engine::Routine DownloadIcon(engine::Ref<engine::ui::Image> image);
    bool isShow = false;
};

} // namespace Tarnwick::UI::GamePush
