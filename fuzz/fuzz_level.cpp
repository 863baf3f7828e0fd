// A level (or any template) file through the resource loader, built into a world and stepped for a
// second of play: physics, hazards, movers and projectiles all run on what the file says.
#include <cstdint>
#include <string>

#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "fuzz/FuzzSupport.h"

namespace {
const char* const levelPath = "Game/Normal/Fuzz/Level_1";
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFile(fuzz::ScratchRoot() + "/" + levelPath + ".json", data, size);
    engine::Resources::Unload(levelPath);
    engine::World world;
    std::string error;
    auto prefab = engine::Resources::Load<engine::Prefab>(levelPath, &error);
    if (!prefab) {
        if (error.empty()) fuzz::Fail("a refused level gave no reason");
        return 0;
    }
    if (!engine::Instantiate(prefab)) fuzz::Fail("a loaded level could not be built");
    for (int frame = 0; frame < 60; ++frame) world.Frame(1.0f / 60.0f);
    engine::Resources::Unload(levelPath);
    return 0;
}
