// The settings file (music, sound, vibration) through the real store: read, switched, saved.
#include <cstdint>
#include <string>

#include "data/GameSetting.h"
#include "engine/core/World.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Leftovers from the previous input would otherwise be read as part of this one.
    fuzz::ClearDataDir();
    fuzz::WriteFile(fuzz::DataDir() + "/GameSetting.json", data, size);
    {
        // The inner block destroys the world and its store before the file is read back below.
        engine::World world;
        auto* g = world.CreateGameObject("GameSetting");
        g->AddComponent<KTool::IoFile::ReadFile>()->path = "GameSetting.json";
        g->AddComponent<KTool::IoFile::WriteFile>()->path = "GameSetting.json";
        auto* store = g->AddComponent<Tarnwick::Data::GameSetting>();
        store->Init();
        if (!fuzz::Pump(world, [&] { return store->IsInit(); }))
            fuzz::Fail("the store never finished its start");
        // Inverting what was loaded makes each new value differ from the file's or the default.
        store->SetIsMusic(!store->IsMusic());
        store->SetIsSound(!store->IsSound());
        store->SetIsVibration(!store->IsVibration());
        // The result is ignored: running out of time here is not a failure in itself.
        fuzz::Pump(world, [&] { return !store->IsChange() && !store->Writer()->IsRuning(); });
    }
    // Blank or missing, parseable, or identical to the input all pass. With input "{", a leftover
    // "{" passes but "{[" fails.
    const std::string left = fuzz::ReadFile(fuzz::DataDir() + "/GameSetting.json");
    if (left.find_first_not_of(" \t\r\n") != std::string::npos && !engine::ParseJson(left) &&
        left != std::string(reinterpret_cast<const char*>(data), size))
        fuzz::Fail("a half-written settings file");
    return 0;
}
