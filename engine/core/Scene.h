#pragma once
// A set of game objects that is loaded and unloaded together.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    /// Objects without a parent, in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

private:
    friend class World;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

} // namespace engine
