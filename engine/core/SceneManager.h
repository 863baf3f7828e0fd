#pragma once
// Loads scenes from assets/scenes/<name>.json, replacing the active scene; kept objects survive.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"

namespace engine {

/// A scene load in progress: progress() runs to 1, isDone() once the new scene is live.
class SceneLoad {
public:
    float progress() const;
    bool isDone() const { return done_; }
    const std::string& error() const { return error_; }
    const std::string& name() const { return name_; }

private:
    friend class SceneManager;
    std::string name_;
    std::shared_ptr<ResourceRequest> request_;
    std::string error_;
    bool done_ = false;
};

class SceneManager {
public:
    /// Starts loading; the switch happens at the end of the frame in which the file is ready.
    static std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    /// Loads and switches now; false (and the old scene kept) when the scene cannot be built.
    static bool LoadScene(const std::string& name, std::string* error = nullptr);
    static std::string ActiveSceneName();
    /// Called after each scene becomes active.
    static void AddSceneLoadedListener(std::function<void(const std::string&)> fn);
    static void ClearListeners();
};

} // namespace engine
