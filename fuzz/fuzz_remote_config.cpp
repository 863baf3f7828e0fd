// A remote-configuration answer as the server might send it: parsed, put in force, stored and read back.
// An answer either reads whole or changes nothing.
#include <cstdint>
#include <string>

#include "engine/platform/Prefs.h"
#include "fuzz/FuzzSupport.h"
#include "net/RemoteConfigManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace VantorNetWork;
    const std::string text(reinterpret_cast<const char*>(data), size);
    RemoteConfigData before;
    before.data = DataRemote{};
    before.data->coinAddPush = 7;
    RemoteConfigManager::SetConfig(before);
    CSRemoteConfig receiver;
    bool taken = receiver.OnData(text);
    const RemoteConfigData& now = RemoteConfigManager::Config();
    if (!taken && (!now.data || now.data->coinAddPush != 7))
        fuzz::Fail("a refused answer changed the configuration");
    // What was stored reads back the same after a restart.
    std::string stored = now.ToJson().dump();
    RemoteConfigManager::ForgetCache();
    engine::Prefs::Reload();
    if (RemoteConfigManager::Config().ToJson().dump() != stored)
        fuzz::Fail("the stored configuration reads back differently");
    (void)RemoteConfigManager::LevelRateGame();
    return 0;
}
