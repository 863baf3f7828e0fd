#pragma once
// Helpers for tests that run the game against servers on loopback: pointing the online settings at a
// server, stepping a harness while real answers arrive, and the play messages a server received.
#include <SDL.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Json.h"
#include "engine/platform/Harness.h"
#include "engine/render/ImageLibrary.h"
#include "net/NetConfig.h"
#include "support/LoopbackServer.h"

namespace testsupport {

inline constexpr const char* testAccessKey = "0f8fad5b-d9cb-469f-a165-70867728950e";
inline constexpr const char* testApiKey = "A1b2C3d4E5f6G7h8I9j0K1l2M3n4O5p6";

/// Every service of the game at one loopback server.
inline void ConfigureServices(const std::string& base) {
    VantorNetWork::NetConfig c;
    c.apiServer = base;
    c.accessKey = testAccessKey;
    c.gameUris[c.packageId] = base + "/?apikey=" + testApiKey;
    c.moreGamesServer = base;
    c.requestTimeoutSeconds = 2.0f;
    VantorNetWork::NetConfig::SetCurrent(c);
}

/// Steps frames, a little real time apart, until done holds or seconds of real time have passed.
inline bool StepUntilReal(engine::Harness& h, const std::function<bool()>& done, double seconds = 10.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(int(seconds * 1000));
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        h.Step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

/// The requests a server received at path, in order.
inline std::vector<ReceivedRequest> At(const RecordingServer& s, const std::string& path) {
    std::vector<ReceivedRequest> out;
    for (auto& r : s.Received())
        if (r.path == path) out.push_back(r);
    return out;
}

/// A message body without its send time (which no test can know).
inline std::string WithoutClientTime(const std::string& body) {
    engine::Json j = engine::Json::parse(body);
    j.erase("clientTime");
    return j.dump();
}

/// A small PNG picture.
inline std::string TestPng(int side = 32) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 82, 183, 136, 255));
    std::string png(1 << 16, '\0');
    SDL_RWops* rw = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    engine::ImageLibrary::Get()->SavePNG_RW(s, rw, 0);
    png.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return png;
}

} // namespace testsupport
