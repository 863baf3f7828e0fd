/*
 * Downloads an XML list of games and appends each usable entry to the bridge's linkApp and
 * linkIcon, from which the icon rotation picks. Start() lets one instance through and launches
 * LoadXML(), which waits, fetches the text and passes it to ReadList(). A failed step ends the
 * work without a retry, leaving the bridge's lists as they were.
 */
#include "platform/CC_MoreGame.h"

#include <pugixml.hpp>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/WebClient.h"
#include "net/NetConfig.h"
#include "platform/CC_Interface.h"

ENGINE_REGISTER_COMPONENT(CC_MoreGame, engine::Component);
void CC_MoreGame::Reflect(engine::TypeBuilder<CC_MoreGame>&) {}

void CC_MoreGame::Start() {
    // A second instance removes itself before it starts a download, so the entries are not added
    // twice.
    if (current_ && current_.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    current_.Reset(this);
    StartRoutine(LoadXML());
}

void CC_MoreGame::OnDestroy() {
    // A duplicate being destroyed must not clear the handle of the registered instance.
    if (current_.get() == this) current_.Reset();
}

bool CC_MoreGame::ReadList(const std::string& text, const std::string& idGame) {
    CC_Interface* bridge = CC_Interface::Instance();
    if (!bridge) return false;
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) {
        engine::Log::Warning("more games list does not read as XML");
        return false;
    }
    pugi::xpath_node_set apps = doc.select_nodes("/moregames/app");
    if (apps.empty()) {
        engine::Log::Warning(" something else!");
        return false;
    }
    for (const auto& node : apps) {
        std::string link = node.node().child("link").text().get();
        // An empty idGame has to be ruled out first: find("") matches at position 0 and would skip
        // every game.
        if (!idGame.empty() && link.find(idGame) != std::string::npos) continue; // this game itself
        bridge->linkApp.push_back(link);
        // Pushed even when the icon is missing (an empty string), because both lists must keep the
        // same length and order.
        bridge->linkIcon.push_back(node.node().child("icon").text().get());
    }
    return true;
}

engine::Routine CC_MoreGame::LoadXML() {
    co_await engine::RealSeconds{2.0f};
    const auto& config = VantorNetWork::NetConfig::Current();
    IdGame = config.packageId;
    if (config.moreGamesServer.empty()) co_return; // offline: no list, the button stays hidden
    std::string server = config.moreGamesServer;
    // Avoids a double slash, since the path added below begins with one.
    if (!server.empty() && server.back() == '/') server.pop_back();
    auto answer = std::make_shared<std::optional<engine::WebResponse>>();
    engine::WebRequest r;
    r.url = server + "/more_game/files/android.xml";
    r.timeoutSeconds = config.requestTimeoutSeconds;
    r.maxResponseBytes = 256 * 1024;
    engine::WebClient::Instance()->Send(std::move(r),
                                        [answer](const engine::WebResponse& res) { *answer = res; });
    while (!answer->has_value()) co_await engine::NextFrame{};
    const engine::WebResponse& res = **answer;
    // The text is compared as well, because a server can send its error page with a success
    // status.
    if (res.IsNetworkError() || res.IsHttpError() || res.body.empty() || res.body == "Page not found") {
        engine::Log::Info("don't load!");
        co_return;
    }
    ReadList(res.body, IdGame);
}
