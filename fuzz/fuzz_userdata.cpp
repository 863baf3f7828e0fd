// The user-data file (coins, skin groups) through the real store: read, spent from, bought with, saved.
// Whatever the file held, the file left behind is whole JSON.
#include <cstdint>
#include <string>

#include "data/UserData.h"
#include "engine/core/World.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ClearDataDir();
    fuzz::WriteFile(fuzz::DataDir() + "/UserData.json", data, size);
    {
        engine::World world;
        auto* g = world.CreateGameObject("UserData");
        g->AddComponent<KTool::IoFile::ReadFile>()->path = "UserData.json";
        g->AddComponent<KTool::IoFile::WriteFile>()->path = "UserData.json";
        auto* store = g->AddComponent<Tarnwick::Data::UserData>();
        store->Init();
        if (!fuzz::Pump(world, [&] { return store->IsInit(); }))
            fuzz::Fail("the store never finished its start");
        store->AddCoin(250);
        store->AddCoin(-100);
        for (int i = -1; i <= store->GroupSkins_Count(); ++i) {
            (void)store->GroupSkins_GetPrice(i);
            store->SetGroupSkinSelect(i);
        }
        bool bought = false;
        store->BuyGroupSkin(1, [&](Tarnwick::Data::PurchaseResult) { bought = true; });
        (void)store->DownloadGame_GetLink(store->DownloadGame_GetCount());
        fuzz::Pump(world, [&] { return bought && !store->IsChange() && !store->Writer()->IsRuning(); });
    }
    const std::string left = fuzz::ReadFile(fuzz::DataDir() + "/UserData.json");
    if (left.find_first_not_of(" \t\r\n") != std::string::npos && !engine::ParseJson(left)) {
        // The store wrote it, or left the player's own bytes in place: never anything half made.
        if (left != std::string(reinterpret_cast<const char*>(data), size))
            fuzz::Fail("a half-written user-data file");
    }
    return 0;
}
