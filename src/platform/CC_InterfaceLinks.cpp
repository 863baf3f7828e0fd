// The outside pages the bridge opens: this game's store page (rating, updates), the fan group and an
// authored promotion link. Each address is handed to the system; nothing comes back.
#include "engine/core/Log.h"
#include "engine/platform/DeviceFacts.h"
#include "net/NetConfig.h"
#include "platform/CC_Interface.h"
#include "platform/ReviewService.h"

std::string CC_Interface::StorePageUrl() {
    const auto& config = VantorNetWork::NetConfig::Current();
    if (config.storeDetailsUrl.empty()) return {};
    char joiner = config.storeDetailsUrl.find('?') == std::string::npos ? '?' : '&';
    return config.storeDetailsUrl + joiner + "id=" + config.packageId;
}

void CC_Interface::RateInApp() {
    // The platform's own review sheet where there is one; the store page where there is none (desktop).
    engine::Ref<CC_Interface> self = this;
    ReviewService::Instance()->RequestReview([self](bool shown) {
        if (shown || !self) return;
        engine::Log::Info("RATE IN GOOGLE PLAY");
        engine::Log::Info("package " + VantorNetWork::NetConfig::Current().packageId);
        self->OpenUpdate();
    });
}

void CC_Interface::OpenUpdate() {
    std::string page = StorePageUrl();
    if (page.empty()) {
        engine::Log::Info("no store page configured; nothing opened");
        return;
    }
    engine::DeviceFacts::Instance()->OpenURL(page);
}

void CC_Interface::JoinGroup() {
    const auto& config = VantorNetWork::NetConfig::Current();
    // The social app's link first; the web page right after, for devices without the app.
    if (!config.groupAppLink.empty()) engine::DeviceFacts::Instance()->OpenURL(config.groupAppLink);
    if (!config.groupWebUrl.empty()) engine::DeviceFacts::Instance()->OpenURL(config.groupWebUrl);
}

void CC_Interface::OpenLink(const std::string& url) {
    if (!url.empty()) engine::DeviceFacts::Instance()->OpenURL(url);
}

void CC_Interface::OnOpenGamePush() {
    if (!linkPush.empty()) engine::DeviceFacts::Instance()->OpenURL(linkPush);
}
