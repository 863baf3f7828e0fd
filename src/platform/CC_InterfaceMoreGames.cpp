// The more-games rotation: a random listed game every five seconds, its icon downloaded and decoded
// off the main thread, its store link opened on a tap.
#include <SDL.h>

#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/TaskPool.h"
#include "engine/platform/WebClient.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "net/NetConfig.h"
#include "platform/CC_Interface.h"

// The Ref built here, not the raw pointer, goes into the loop, so the loop can see when the image
// is destroyed.
void CC_Interface::RandomIconMoregame(engine::ui::Image* img) {
    StartRoutine(_RandomMoreGame(engine::Ref(img)));
}

engine::Routine CC_Interface::_RandomMoreGame(engine::Ref<engine::ui::Image> img) {
    // Real time, so a paused game does not hold the rotation back. The first pick may come before
    // the list is loaded; the icon then stays as it is and the loop tries again five seconds
    // later.
    co_await engine::RealSeconds{1.0f};
    count = 0;
    while (img) {
        GeneralIcon(img.get());
        ++count;
        co_await engine::RealSeconds{5.0f};
    }
}

void CC_Interface::GeneralIcon(engine::ui::Image* img) {
    RandomApp();
    if (UrlIconMoreGame.empty()) return; // nothing picked yet: the icon stays as it is
    StartRoutine(createIcon(engine::Ref(img)));
}

void CC_Interface::RandomApp() {
    // One index serves both lists, which ReadList() fills in pairs, so a link and its icon come
    // from the same entry. Range() excludes its upper bound: with 3 games it gives 0, 1 or 2. An
    // empty entry leaves the earlier address in place.
    _numb = 0;
    if (!linkApp.empty()) {
        _numb = engine::Random::Range(0, static_cast<int>(linkApp.size()));
        if (!linkApp[static_cast<size_t>(_numb)].empty()) UrlMoreGame = linkApp[static_cast<size_t>(_numb)];
    }
    if (!linkIcon.empty() && static_cast<size_t>(_numb) < linkIcon.size() &&
        !linkIcon[static_cast<size_t>(_numb)].empty())
        UrlIconMoreGame = linkIcon[static_cast<size_t>(_numb)];
}

engine::Routine CC_Interface::createIcon(engine::Ref<engine::ui::Image> img) {
    // Shared with the callback, so the slot still exists if the answer arrives after this routine
    // has gone.
    auto answer = std::make_shared<std::optional<engine::WebResponse>>();
    engine::WebRequest r;
    r.url = UrlIconMoreGame;
    r.timeoutSeconds = VantorNetWork::NetConfig::Current().requestTimeoutSeconds;
    engine::PictureLimits limits;
    r.maxResponseBytes = limits.maxBytes;
    engine::WebClient::Instance()->Send(std::move(r),
                                        [answer](const engine::WebResponse& res) { *answer = res; });
    while (!answer->has_value()) co_await engine::NextFrame{};
    // A failed download leaves the present icon; the next turn of the rotation makes a new
    // request.
    if ((*answer)->IsNetworkError() || (*answer)->IsHttpError()) co_return;

    struct Decoded {
        SDL_Surface* surface = nullptr;
        std::string error;
    };
    // The body is moved into the job, not copied, so the answer's body must not be read after
    // this. The routine only polls the job, which keeps the sprite work below off the worker
    // thread.
    auto decode = engine::TaskPool::Shared().Run([bytes = std::move((*answer)->body), limits] {
        Decoded d;
        d.surface = engine::DecodePicture(bytes, limits, &d.error);
        return d;
    });
    while (!decode->IsCompleted()) co_await engine::NextFrame{};
    if (!decode->IsCompletedSuccessfully()) co_return;
    SDL_Surface* surface = decode->Result().surface;
    if (!surface) {
        engine::Log::Warning("more games icon refused: " + decode->Result().error);
        co_return;
    }
    // The image may have gone during the download or decoding. The surface is owned here, so it is
    // freed in either case.
    if (img) img->SetSprite(engine::Sprite::FromSurface(surface, "more-games icon"));
    SDL_FreeSurface(surface);
}

void CC_Interface::clickMoreGame() {
    if (!UrlMoreGame.empty()) engine::DeviceFacts::Instance()->OpenURL(UrlMoreGame);
}
