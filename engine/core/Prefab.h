#pragma once
// An object template loaded from JSON: never alive itself, copied into the scene by Instantiate.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"

namespace engine {

class Scene;

class Prefab {
public:
    explicit Prefab(GameObject* root, std::string path) : root_(root), path_(std::move(path)) {}
    ~Prefab();
    Prefab(const Prefab&) = delete;
    Prefab& operator=(const Prefab&) = delete;

    const GameObject* root() const { return root_; }
    const std::string& path() const { return path_; }

    /// Builds a template from one object node; null (and error set) when the data is broken.
    static std::shared_ptr<Prefab> FromJson(const Json& node, const std::string& file, std::string* error);

private:
    GameObject* root_;
    std::string path_;
};

/// Builds object trees from JSON nodes into a scene (or as dormant templates when scene is null).
class ObjectLoader {
public:
    /// Builds every node of `nodes` (an array of object nodes) into scene; nothing is built on error.
    /// The built roots are returned dormant: call World::Activate on each.
    /// arrayPath names the array in error messages ("objects" in a scene file).
    static bool BuildInto(const Json& nodes, Scene* scene, const std::string& file,
                          const std::string& arrayPath, std::vector<GameObject*>& roots, std::string* error);
};

GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent = nullptr);

} // namespace engine
