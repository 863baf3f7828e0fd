#pragma once
// Developer scene: the menu widgets on one screen, their animations cycling, and buttons (or an authored
// choice at start) that open the message popup, the loading panel and the video card.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace Tarnwick::UI::Animation {
class MenuAnim;
}
namespace Tarnwick::UI::Game {
class PopComplete;
class PopFail;
class PopPause;
} // namespace Tarnwick::UI::Game

namespace KTool::UI {

class PopLoading;
class PopupMessage;
class Proccess;

class MenuGallery : public engine::Component {
public:
    ENGINE_REFLECT(MenuGallery);
    void Start() override;
    void Update() override;

    void OnClick_Message();
    void OnClick_Loading();
    void OnClick_Video();
    /// The level's popups with sample results (keys 4, 5, 6; 1-3 are the message, loading panel and video).
    void OpenPause();
    void OpenFail();
    void OpenComplete();
    /// The message popup with the next of the game's longest messages (key 7).
    void OpenLongMessage();

    /// Shown and hidden in turn, every cycleSeconds.
    std::vector<engine::Ref<Tarnwick::UI::Animation::MenuAnim>> anims;
    float cycleSeconds = 2.0f;
    engine::Ref<Proccess> bar;
    engine::Ref<PopupMessage> popupMessage;
    engine::Ref<PopLoading> popLoading;
    engine::Ref<Tarnwick::UI::Game::PopPause> popPause;
    engine::Ref<Tarnwick::UI::Game::PopFail> popFail;
    engine::Ref<Tarnwick::UI::Game::PopComplete> popComplete;
    /// Opened at start for screenshots: "message", "loading", "video", "tour" (the message at 1 s, the
    /// loading panel at 4 s, the video card at 7 s) or nothing.
    std::string openAtStart;

private:
    void Tour();
    float clock = 0.0f;
    float tourClock = 0.0f;
    int tourStep = 0;
    size_t longMessage = 0;
    bool shown = true;
};

} // namespace KTool::UI
