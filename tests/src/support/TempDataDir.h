#pragma once
// A private data directory for one test, so no test ever touches the player's real files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"

namespace testsupport {

class TempDataDir {
public:
    TempDataDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "lifeline-test-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl;
        engine::Paths::SetDataDir(path_);
        engine::Prefs::Reload();
    }
    ~TempDataDir() {
        // Left pointing at a scratch folder, never at the real data directory.
        engine::Paths::SetDataDir((std::filesystem::temp_directory_path() / "lifeline-test-idle").string());
        engine::Prefs::Reload();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Runs frames until pred holds; the worker threads get a moment between frames. False after maxFrames.
inline bool PumpUntil(engine::World& world, const std::function<bool()>& pred, int maxFrames = 4000) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        world.Frame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return pred();
}

/// True when some log line since the last Clear contains text.
inline bool LogContains(const std::string& text) {
    for (const auto& e : engine::Log::Recent())
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

} // namespace testsupport
