/*
 * Decides at scene start whether to offer the promoted game, then fills in the texts, fetches the
 * icon and opens the popup only once that icon is there. Two routines work side by side:
 * DownloadIcon sets the sprite on the image, and ShowAnimation polls the image for it. The isShow
 * flag lets Hide() call off a popup that is still waiting. The static totalLevel spaces out the
 * offers across scenes.
 */
#include "ui/gamepush/GamePushMenu.h"

#include <SDL.h>

#include <optional>

#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/TaskPool.h"
#include "engine/platform/WebClient.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localization/LocalizationManager.h"
#include "net/NetConfig.h"
#include "net/RemoteConfigManager.h"
#include "platform/CC_Interface.h"
#include "tool/Format.h"
#include "ui/animation/MenuAnim.h"

namespace Tarnwick::UI::GamePush {

ENGINE_REGISTER_COMPONENT(GamePushMenu, Animation::MenuBase);
void GamePushMenu::Reflect(engine::TypeBuilder<GamePushMenu>& t) {
    t.Field("imgGameIcon", &GamePushMenu::imgGameIcon)
        .Field("txtGameName", &GamePushMenu::txtGameName)
        .Field("txtGameCoin", &GamePushMenu::txtGameCoin)
        .Field("timeOut", &GamePushMenu::timeOut)
        .Field("levelIsShow", &GamePushMenu::levelIsShow)
        .Method("OnClick_Download", &GamePushMenu::OnClick_Download)
        .Method("OnClick_No", &GamePushMenu::OnClick_No);
}

namespace {
// The pointer leads into the configuration held by the manager and is null while that has no data.
// The getters below fetch it afresh on each call and return copies, falling back to an empty
// string or 0.
const VantorNetWork::DataRemote* Promotion() {
    const auto& config = VantorNetWork::RemoteConfigManager::Config();
    return config.data ? &*config.data : nullptr;
}

std::string Upper(const std::string& text) {
    LocalizationManager* loc = LocalizationManager::Instance();
    return loc ? loc->ToUpper(text) : text;
}
} // namespace

std::string GamePushMenu::GameName() { return Promotion() ? Promotion()->adr_NameGamePush : std::string(); }
std::string GamePushMenu::GameLink() {
    return Promotion() ? Promotion()->adr_urlLinkGamePush : std::string();
}
std::string GamePushMenu::GameIconLink() {
    return Promotion() ? Promotion()->adr_urlLinkIconGamePush : std::string();
}
int GamePushMenu::GameAddCoin() { return Promotion() ? Promotion()->coinAddPush : 0; }

void GamePushMenu::Start() {
    if (CheckShow()) Show();
}

bool GamePushMenu::CheckShow() {
    const Data::GameData* game = Data::GameData::Instance();
    const Data::UserData* user = Data::UserData::Instance();
    if (!game || !user) return false;
    const int total = game->AllGameTotalLevel();
    // The first check of a run only records where the player stands. With levelIsShow at 5 and a
    // first total of 12, checks at 13 to 16 fail and the one at 17 goes on.
    if (totalLevel < 0) {
        totalLevel = total;
        return false;
    }
    if (total < totalLevel + levelIsShow) return false;
    // The mark moves before the promotion itself is looked at, so a missing or already followed
    // link also uses up this turn and the next one comes levelIsShow levels later.
    totalLevel = total;
    if (GameName().empty() || GameLink().empty() || GameIconLink().empty()) return false;
    return !user->DownloadGame_ContainsLink(GameLink());
}

// The delay is ignored, because the moment of opening depends on the icon. isShow must be set
// before the routine starts, since its wait loop ends as soon as the flag is false.
void GamePushMenu::Show(float) {
    Init();
    isShow = true;
    StartRoutine(ShowAnimation());
}

engine::Routine GamePushMenu::ShowAnimation() {
    if (GameName().empty() || GameLink().empty() || GameIconLink().empty()) co_return;
    if (txtGameName) txtGameName->SetText(Upper(GameName()));
    if (txtGameCoin) txtGameCoin->SetText(Upper(KTool::Format(_format_coin, std::to_string(GameAddCoin()))));
    // This clears the old sprite first, so a sprite found in the loop below can only be a newly
    // set one.
    CreateIconPush(this, imgGameIcon.get());
    float remaining = timeOut;
    while (isShow && !(imgGameIcon && imgGameIcon->sprite())) {
        co_await engine::NextFrame{};
        if (timeOut > 0.0f) {
            // Unscaled time keeps the timeout running even when the game's time is slowed or
            // paused. Running out of time only ends the wait; the sprite test after the loop then
            // keeps the popup closed.
            remaining -= engine::Time::unscaledDeltaTime();
            if (remaining <= 0.0f) break;
        }
    }
    // Without its icon the popup is never shown.
    if (isShow && imgGameIcon && imgGameIcon->sprite() && anim) anim->Run(true, 0.0f);
}

void GamePushMenu::CreateIconPush(engine::Component* component, engine::ui::Image* image) {
    if (!image) return;
    image->SetSprite(nullptr);
    if (component) component->StartRoutine(DownloadIcon(engine::Ref<engine::ui::Image>(image)));
}

engine::Routine GamePushMenu::DownloadIcon(engine::Ref<engine::ui::Image> image) {
    const std::string link = GameIconLink();
    if (link.empty()) co_return;
    // Shared with the callback, so an answer that arrives after this routine has gone still has
    // somewhere to be written.
    auto answer = std::make_shared<std::optional<engine::WebResponse>>();
    engine::WebRequest r;
    r.url = link;
    r.timeoutSeconds = VantorNetWork::NetConfig::Current().requestTimeoutSeconds;
    engine::PictureLimits limits;
    // The download is capped at the same byte limit that the decoder is given later.
    r.maxResponseBytes = limits.maxBytes;
    engine::WebClient::Instance()->Send(std::move(r),
                                        [answer](const engine::WebResponse& res) { *answer = res; });
    while (!answer->has_value()) co_await engine::NextFrame{};
    const engine::WebResponse& res = **answer;
    if (res.IsNetworkError() || res.IsHttpError()) {
        engine::Log::Warning("promoted game icon: " +
                             (res.IsNetworkError() ? res.error : "HTTP " + std::to_string(res.status)));
        co_return;
    }
    struct Decoded {
        SDL_Surface* surface = nullptr;
        std::string error;
    };
    // Decoding a picture can take longer than a frame: it runs on a worker.
    auto decode = engine::TaskPool::Shared().Run([bytes = res.body, limits] {
        Decoded d;
        d.surface = engine::DecodePicture(bytes, limits, &d.error);
        return d;
    });
    while (!decode->IsCompleted()) co_await engine::NextFrame{};
    // A task that ended without a result leaves the image empty, and Result() is read only after
    // this test.
    if (!decode->IsCompletedSuccessfully()) co_return;
    SDL_Surface* surface = decode->Result().surface;
    if (!surface) {
        engine::Log::Warning("promoted game icon refused: " + decode->Result().error);
        co_return;
    }
    // Several frames may have passed since the start, so the image is tested again. The surface
    // belongs to this routine and is freed whether or not the image was still there to use it.
    if (image) image->SetSprite(engine::Sprite::FromSurface(surface, _sprite_name));
    SDL_FreeSurface(surface);
}

void GamePushMenu::OnClick_Download() {
    if (!IsEnable()) return;
    // Read once, so that the link recorded as followed is the very one that is opened. CheckShow()
    // looks for this record before offering the game again.
    const std::string link = GameLink();
    if (Data::UserData* user = Data::UserData::Instance()) {
        // The followed link and its coins change together and are written before the store opens and
        // the game goes to the background: the reward can never be had twice.
        user->DownloadGame_AddLink(link);
        user->GrantCoin(GameAddCoin(), _log_where);
        user->Saving();
    }
    CC_Interface::OpenLink(link);
    PlayClick();
    Hide();
}

void GamePushMenu::OnClick_No() {
    if (!IsEnable()) return;
    PlayClick();
    Hide();
}

void GamePushMenu::Hide() {
    // Cleared first, so that a ShowAnimation() still waiting for the icon leaves its loop and does
    // not open the popup afterwards.
    isShow = false;
    MenuBase::Hide();
}

} // namespace Tarnwick::UI::GamePush
