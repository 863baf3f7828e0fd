// The more-games list as the list server might send it, read into the bridge; links and icons stay paired.
#include <cstdint>
#include <string>

#include "engine/core/World.h"
#include "fuzz/FuzzSupport.h"
#include "platform/CC_Interface.h"
#include "platform/CC_MoreGame.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::World world;
    auto* bridge = world.CreateGameObject("Bridge")->AddComponent<CC_Interface>();
    CC_MoreGame::ReadList(std::string(reinterpret_cast<const char*>(data), size), "io.lifeline.game");
    if (bridge->linkApp.size() != bridge->linkIcon.size()) fuzz::Fail("links and icons out of step");
    for (int i = 0; i < 4; ++i) bridge->RandomApp();
    return 0;
}
