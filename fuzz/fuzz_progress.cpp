// The progress file through the real store: read, overlaid on the defaults, played on and saved. A file
// the store could not use must be found, byte for byte, beside the new one.
#include <cstdint>
#include <filesystem>
#include <string>

#include "data/GameData.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "fuzz/FuzzSupport.h"

namespace {

using Tarnwick::Data::GameData;

bool KeptCopyHolds(const std::string& text) {
    for (auto& e : std::filesystem::directory_iterator(fuzz::DataDir())) {
        const std::string name = e.path().filename().string();
        if (name.rfind("GameData.json.", 0) == 0 && fuzz::ReadFile(e.path().string()) == text) return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ClearDataDir();
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::WriteFile(fuzz::DataDir() + "/GameData.json", data, size);
    {
        engine::World world;
        auto* g = world.CreateGameObject("GameData");
        g->AddComponent<KTool::IoFile::ReadFile>()->path = "GameData.json";
        g->AddComponent<KTool::IoFile::WriteFile>()->path = "GameData.json";
        GameData* store = g->AddComponent<GameData>();
        store->Init();
        if (!fuzz::Pump(world, [&] { return store->IsInit(); }))
            fuzz::Fail("the store never finished its start");

        // Play on it the way the menus and the level controller do.
        auto& story = store->GameNormal();
        int oldStar = 0;
        story.SelectLevel(story.LevelCurrent());
        story.CompleteLevel(3, 12.345f, 6.5f, oldStar);
        story.NextLevel();
        story.PrevLevel();
        (void)story.TotalStar();
        (void)story.TotalLevelComplete();
        (void)store->AllGameTotalLevel();
        fuzz::Pump(world, [&] { return !store->IsChange() && !store->Writer()->IsRuning(); });
    }

    const bool usable = [&] {
        std::optional<engine::Json> parsed = engine::ParseJson(text);
        return parsed && parsed->is_object();
    }();
    const bool blank = text.find_first_not_of(" \t\r\n") == std::string::npos;
    if (!usable && !blank && !KeptCopyHolds(text)) fuzz::Fail("a damaged progress file was not kept intact");
    return 0;
}
