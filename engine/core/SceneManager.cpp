/*
 * Replaces the content of the active scene with objects built from a JSON file. Both load paths
 * fetch the text through Resources and end in Switch, which parses, builds, destroys the old
 * roots, activates the new ones and tells the listeners, in that order. The blocking path does
 * this inside the call, while the asynchronous one waits for the read and then queues the switch
 * for the end of the frame.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// A function-local static is built on first use, so a listener can be added even from another
// file's static initialiser.
std::vector<std::function<void(const std::string&)>>& Listeners() {
    static std::vector<std::function<void(const std::string&)>> listeners;
    return listeners;
}

std::string ScenePath(const std::string& name) { return "scenes/" + name; }

// Builds the new scene beside the old one, so a broken file leaves the old scene playing.
bool Switch(const std::string& name, const std::string& text, const std::string& file, std::string* error) {
    std::string why;
    std::optional<Json> parsed = ParseJson(text, &why);
    if (!parsed) {
        if (error) *error = file + ": broken JSON: " + why;
        return false;
    }
    Json& doc = *parsed;
    if (!doc.is_object() || !doc.contains("objects")) {
        if (error) *error = file + ": a scene is an object with an \"objects\" array";
        return false;
    }
    World& w = World::Current();
    std::vector<GameObject*> roots;
    // The new objects are built into the scene that still holds the old ones; roots records which
    // are new, so the loop below can tell them apart.
    if (!ObjectLoader::BuildInto(doc["objects"], &w.activeScene(), file, "objects", roots, error))
        return false;
    // Everything old goes first (except what was kept), then the new objects come to life.
    std::vector<GameObject*> old;
    for (GameObject* g : w.activeScene().GetRootGameObjects())
        if (std::find(roots.begin(), roots.end(), g) == roots.end()) old.push_back(g);
    for (GameObject* g : old) w.DestroyImmediate(g);
    // The name changes before activation, so code that runs as the objects wake already gets the
    // new name from ActiveSceneName.
    w.activeScene().SetName(name);
    for (GameObject* g : roots) w.Activate(g);
    for (auto& fn : Listeners()) fn(name);
    return true;
}

} // namespace

float SceneLoad::progress() const {
    if (done_) return 1.0f;
    // Reading fills only the first 0.9, so a half-read file shows 0.45 and 1.0 appears only after
    // the switch has been tried.
    return request_ ? request_->progress() * 0.9f : 0.0f;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name_ = name;
    load->request_ = Resources::LoadAsync<TextAsset>(ScenePath(name));
    World::Current().AddFramePoller([load] {
        // The poller returns true while the file is loading and false once the switch is queued.
        if (!load->request_->isDone()) return true;
        World::Current().RunAtEndOfFrame([load] {
            auto text = load->request_->asset<TextAsset>();
            if (!text) {
                load->error_ = "scene \"" + load->name_ + "\" not found";
                Log::Error(load->error_);
            } else if (!Switch(load->name_, text->text(),
                               Resources::Resolve(typeid(TextAsset), ScenePath(load->name_)),
                               &load->error_)) {
                Log::Error(load->error_);
            }
            // Scene files are read fresh on every load.
            Resources::Unload(ScenePath(load->name_));
            // Set after a failure too, so a caller must look at error() to tell whether the scene
            // changed.
            load->done_ = true;
        });
        return false;
    });
    return load;
}

bool SceneManager::LoadScene(const std::string& name, std::string* error) {
    std::string err;
    auto text = Resources::Load<TextAsset>(ScenePath(name), &err);
    // The local shared_ptr keeps the text alive after its cache entry is dropped.
    Resources::Unload(ScenePath(name));
    if (!text) {
        err = "scene \"" + name + "\" not found";
    } else if (Switch(name, text->text(), Resources::Resolve(typeid(TextAsset), ScenePath(name)), &err)) {
        return true;
    }
    Log::Error(err);
    if (error) *error = err;
    return false;
}

std::string SceneManager::ActiveSceneName() { return World::Current().activeScene().name(); }

void SceneManager::AddSceneLoadedListener(std::function<void(const std::string&)> fn) {
    Listeners().push_back(std::move(fn));
}

void SceneManager::ClearListeners() { Listeners().clear(); }

} // namespace engine
