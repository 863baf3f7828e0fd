#pragma once
// A data directory, a device language and a world for localization tests.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "localization/LocalizationManager.h"
#include "src/support/TempDataDir.h"

namespace loctest {

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Log::Clear();
        savedRoots = engine::Resources::Roots();
        engine::Resources::UnloadAll();
        engine::Device::SetSystemLanguageOverride(engine::Locale{"en", "US"});
    }
    void TearDown() override {
        engine::Device::SetSystemLanguageOverride(std::nullopt);
        engine::Resources::SetRoots(savedRoots);
        engine::Resources::UnloadAll();
    }

    LocalizationManager* MakeManager() {
        return world.CreateGameObject("LocalizationManager")->AddComponent<LocalizationManager>();
    }
    /// The manager goes away and the preferences are read again, as when the game is started anew.
    LocalizationManager* Restart(LocalizationManager* old) {
        engine::Destroy(old->gameObject());
        world.Frame(1.0f / 60.0f);
        engine::Prefs::Reload();
        return MakeManager();
    }
    /// Language files of our own in a scratch resource folder.
    void UseResources(const std::vector<std::pair<std::string, std::string>>& files) {
        for (auto& [name, text] : files)
            testsupport::WriteText(dir.File("res/Localize/" + name + ".xml"), text);
        engine::Resources::SetRoots({dir.File("res")});
        engine::Resources::UnloadAll();
    }

    testsupport::TempDataDir dir;
    engine::World world;
    std::vector<std::string> savedRoots;
};

} // namespace loctest
