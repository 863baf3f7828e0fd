/*
 * Shows off the menu animations and popups with sample content. Popups open from the number keys 1
 * to 7, from the registered click methods, or by themselves through openAtStart, which names one
 * popup or the timed tour. Update drives everything from one clock in unscaled time: the bar, the
 * loading value and the switch of the animations between shown and hidden. The tour counts on a
 * clock of its own, because the shared one goes back to zero at each switch.
 */
#include "tool/ui/MenuGallery.h"

#include <cmath>
#include <iterator>

#include <SDL_keycode.h>

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "localization/LocalizationManager.h"
#include "platform/CC_Interface.h"
#include "tool/ui/PopLoading.h"
#include "tool/ui/PopupMessage.h"
#include "tool/ui/Proccess.h"
#include "ui/animation/MenuAnim.h"
#include "ui/game/PopComplete.h"
#include "ui/game/PopFail.h"
#include "ui/game/PopPause.h"

namespace KTool::UI {
ENGINE_REGISTER_COMPONENT(MenuGallery, engine::Component);
void MenuGallery::Reflect(engine::TypeBuilder<MenuGallery>& t) {
    t.Field("anims", &MenuGallery::anims)
        .Field("cycleSeconds", &MenuGallery::cycleSeconds)
        .Field("bar", &MenuGallery::bar)
        .Field("popupMessage", &MenuGallery::popupMessage)
        .Field("popLoading", &MenuGallery::popLoading)
        .Field("openAtStart", &MenuGallery::openAtStart)
        .Field("popPause", &MenuGallery::popPause)
        .Field("popFail", &MenuGallery::popFail)
        .Field("popComplete", &MenuGallery::popComplete)
        .Method("OnClick_Message", &MenuGallery::OnClick_Message)
        .Method("OnClick_Loading", &MenuGallery::OnClick_Loading)
        .Method("OnClick_Video", &MenuGallery::OnClick_Video);
}

void MenuGallery::Start() {
    for (auto& a : anims)
        if (a) a->Run(true, 0.0f);
    // The value "tour" matches none of these; Update picks it up.
    if (openAtStart == "message") OnClick_Message();
    if (openAtStart == "loading") OnClick_Loading();
    if (openAtStart == "video") OnClick_Video();
}

// Opens the message after 1 second, swaps it for the loading popup after 4, and after 7 closes
// that and requests the video. The times count from the start of the tour, not from the previous
// step. At most one step runs per frame, and tourStep moves on first so that none runs twice.
void MenuGallery::Tour() {
    tourClock += engine::Time::unscaledDeltaTime();
    if (tourStep == 0 && tourClock >= 1.0f) {
        ++tourStep;
        OnClick_Message();
    } else if (tourStep == 1 && tourClock >= 4.0f) {
        ++tourStep;
        if (popupMessage) popupMessage->Hide();
        OnClick_Loading();
    } else if (tourStep == 2 && tourClock >= 7.0f) {
        ++tourStep;
        // The second call closes the popup, as OnClick_Loading is a toggle.
        OnClick_Loading();
        OnClick_Video();
    }
}

void MenuGallery::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    clock += dt;
    // A key press takes over from the tour.
    for (int k = SDLK_1; k <= SDLK_7; ++k)
        if (engine::Input::GetKeyDown(k)) openAtStart.clear();
    // Comes after the key check, so a press on this very frame already stops the tour.
    if (openAtStart == "tour") Tour();
    if (engine::Input::GetKeyDown(SDLK_1)) OnClick_Message();
    if (engine::Input::GetKeyDown(SDLK_2)) OnClick_Loading();
    if (engine::Input::GetKeyDown(SDLK_3)) OnClick_Video();
    if (engine::Input::GetKeyDown(SDLK_4)) OpenPause();
    if (engine::Input::GetKeyDown(SDLK_5)) OpenFail();
    if (engine::Input::GetKeyDown(SDLK_6)) OpenComplete();
    if (engine::Input::GetKeyDown(SDLK_7)) OpenLongMessage();
    // Sine runs from -1 to 1, which this maps to 0 to 1: the bar starts at 0.5 and is full at
    // about 1.57 seconds.
    if (bar) bar->SetValue(0.5f + 0.5f * std::sin(clock));
    // Fills in about 3.3 seconds and starts over: clock 2 gives 0.6, clock 4 gives 1.2 and so 0.2.
    if (popLoading && popLoading->IsShown()) popLoading->SetValue(std::fmod(clock * 0.3f, 1.0f));
    // The shown state lasts twice as long as the hidden one. With cycleSeconds 3, the animations
    // stay for 6 seconds and are away for 3.
    if (clock >= cycleSeconds * (shown ? 2.0f : 1.0f)) {
        clock = 0.0f;
        shown = !shown;
        for (auto& a : anims)
            if (a) a->Run(shown, 0.0f);
    }
}

void MenuGallery::OnClick_Message() {
    if (!popupMessage) return;
    // English stand-by texts, used when there is no LocalizationManager.
    std::string title = "Cannot load", message = "LEVEL 3 is missing. Continue with LEVEL 2?", play = "PLAY",
                home = "HOME";
    if (auto* loc = LocalizationManager::Instance()) {
        title = loc->GetLocalizedValue(Key::LoadFailedTitle);
        const std::string level = loc->ToUpper(loc->GetLocalizedValue(Key::Level));
        std::string pattern = loc->GetLocalizedValue(Key::LevelMissingMessage);
        // Filled in by replacing the first {0} and the first {1}, so a translation may put them in
        // either order. A missing placeholder is skipped.
        message = pattern;
        for (auto [from, to] :
             {std::pair<std::string, std::string>{"{0}", level + " 3"}, {"{1}", level + " 2"}})
            if (auto at = message.find(from); at != std::string::npos) message.replace(at, from.size(), to);
        play = loc->ToUpper(loc->GetLocalizedValue(Key::Play));
        home = loc->ToUpper(loc->GetLocalizedValue(Key::Home));
    }
    popupMessage->Show(
        title, message, play, [] {}, home, [] {});
}

void MenuGallery::OpenLongMessage() {
    if (!popupMessage) return;
    // The game's longest sentences, to see how they wrap in a box.
    static constexpr Key messages[] = {Key::NoInternetMessage, Key::NotEnoughCoinMessage,
                                       Key::UnlockChallengeMessage, Key::JoinYourCrewMessage,
                                       Key::YouCompleteThisChallenge};
    // The remainder leads from the last sentence back to the first, so five calls show each once.
    const Key key = messages[longMessage++ % std::size(messages)];
    auto* loc = LocalizationManager::Instance();
    popupMessage->Show(
        loc ? loc->GetLocalizedValue(Key::Opp) : "Oops!",
        loc ? loc->GetLocalizedValue(key) : "No internet connection. Check your network.",
        loc ? loc->ToUpper(loc->GetLocalizedValue(Key::Ok)) : "OK", [] {},
        loc ? loc->ToUpper(loc->GetLocalizedValue(Key::Home)) : "HOME", [] {});
}

void MenuGallery::OpenPause() {
    if (popPause) popPause->Show();
}

void MenuGallery::OpenFail() {
    if (popFail) popFail->Show(0.0f);
}

void MenuGallery::OpenComplete() {
    // Fills the popup with fixed sample results, so it can be seen without playing a level; only
    // the word for level is translated.
    Tarnwick::UI::Game::PopComplete* pop = popComplete.get();
    if (!pop) return;
    Tarnwick::UI::Game::PopCompleteShowData data;
    std::string level = "LEVEL";
    if (auto* loc = LocalizationManager::Instance()) level = loc->ToUpper(loc->GetLocalizedValue(Key::Level));
    data.levelName = level + " 12";
    data.star = 3;
    data.rewardCoin = 30;
    data.smarterThan = 33.333f;
    data.isEndChapter = true;
    data.humanSave = 6;
    data.humanNeedHelp = 5;
    data.houseName = "HouseSafe UFO";
    pop->Show(0.2f, data);
}

void MenuGallery::OnClick_Loading() {
    if (!popLoading) return;
    // Acts on what the popup itself reports, so it stays right when something else has opened or
    // closed it.
    if (popLoading->IsShown()) {
        popLoading->Hide();
    } else {
        popLoading->Show();
    }
}

void MenuGallery::OnClick_Video() {
    // The result is ignored: the gallery only triggers the request and grants nothing.
    CC_Interface::RequestRewardAds([](bool) {}, "gallery", 0);
}
} // namespace KTool::UI
