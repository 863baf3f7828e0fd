/*
 * Builds trees of game objects from JSON, either into a scene or, when the scene is null, as a
 * dormant template owned by a Prefab. A prefab file reaches DecodePrefab through the resource
 * system, which parses it and goes through PrefabOf and ObjectLoader::BuildInto to a Builder. The
 * Builder creates each node, applies its keys, and resolves deferred work once the whole list is
 * built. A node may nest another prefab, which is loaded, cloned and then overridden. Failures
 * travel as exceptions inside the Builder and leave BuildInto as false with an error text.
 */
#include "engine/core/Prefab.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Templates are freed without lifecycle calls: they were never alive.
void FreeDormantTree(GameObject* g) {
    if (!g) return;
    // A copy of the child list, so the loop does not depend on the parent's own list while
    // children are being deleted.
    auto kids = g->transform()->children();
    for (Transform* c : kids) FreeDormantTree(c->gameObject());
    delete g;
}

// Paths of prefabs being built right now, to catch a prefab that nests itself.
std::vector<std::string>& LoadingStack() {
    // One stack per thread, so a prefab loading on one thread is not mistaken for self-nesting on
    // another.
    static thread_local std::vector<std::string> stack;
    return stack;
}

// Owns the objects it makes until Commit. If a build stops with an exception, the destructor
// removes what was made so far, so a failed load leaves no half-built trees. The code relies on
// Fail not returning: pointers are used right after the check that calls it.
class Builder : public LoadContext {
public:
    Builder(Scene* scene, const std::string& file) : scene_(scene) { SetFile(file); }
    ~Builder() override {
        if (!committed_) Discard();
    }

    // Finds an object by name or path. "Door/Handle" looks for the first object named Door, root
    // by root and depth first, then asks its transform for "Handle"; without a slash the whole
    // text is the name. Only finished roots are searched, so an object in a root still being built
    // is not found. Gives null when nothing matches.
    GameObject* ResolveObject(const std::string& reference) override {
        size_t slash = reference.find('/');
        std::string first = reference.substr(0, slash);
        GameObject* at = nullptr;
        for (GameObject* r : roots_)
            if ((at = FindByName(r, first))) break;
        if (!at || slash == std::string::npos) return at;
        Transform* t = at->transform()->Find(reference.substr(slash + 1));
        return t ? t->gameObject() : nullptr;
    }

    void BuildAll(const Json& nodes, const std::string& arrayPath) {
        if (!arrayPath.empty()) PushPath(arrayPath);
        if (!nodes.is_array()) Fail("expected an array of objects");
        for (size_t i = 0; i < nodes.size(); ++i) {
            // A prefab file is one node: its paths start at the node itself.
            if (!arrayPath.empty()) PushIndex(i);
            roots_.push_back(Build(nodes[i], nullptr));
            if (!arrayPath.empty()) PopPath();
        }
        if (!arrayPath.empty()) PopPath();
        // Runs after the last node, because a reference may name an object that appears later in
        // the list. An exception here still discards the roots, as nothing is committed yet.
        RunDeferred();
    }

    // Hands the roots to the caller, who owns them from here on; the destructor then leaves them
    // alone. Call it only after BuildAll has returned normally.
    std::vector<GameObject*> Commit() {
        committed_ = true;
        return roots_;
    }

private:
    static GameObject* FindByName(GameObject* g, const std::string& name) {
        if (g->name() == name) return g;
        for (Transform* c : g->transform()->children())
            if (GameObject* f = FindByName(c->gameObject(), name)) return f;
        return nullptr;
    }

    // Covers both finished roots and the one still under construction. Children need no list of
    // their own, since they are attached to their parent as soon as they exist and go with it.
    void Discard() {
        for (GameObject* r : roots_) Drop(r);
        for (GameObject* r : orphans_) Drop(r);
        roots_.clear();
        orphans_.clear();
    }

    void Drop(GameObject* g) {
        if (!g) return;
        // Objects in a scene are removed through the World; template objects belong to no scene
        // and are simply freed.
        if (scene_) {
            World::Current().DestroyImmediate(g);
        } else {
            FreeDormantTree(g);
        }
    }

    // Makes one node and everything below it. The steps are ordered for cleanup: the object is
    // created, then made reachable through its parent or orphans_, and only then filled in,
    // because Apply can throw.
    GameObject* Build(const Json& node, Transform* parent) {
        if (!node.is_object()) Fail("expected an object node, found " + std::string(node.type_name()));
        GameObject* g = nullptr;
        bool fromPrefab = false;
        if (auto it = node.find("prefab"); it != node.end()) {
            if (!it->is_string()) {
                // Pushed without a matching pop: Fail throws, and this Builder is not used again.
                PushPath("prefab");
                Fail("expected a prefab path");
            }
            std::string path = it->get<std::string>();
            auto& stack = LoadingStack();
            // The stack holds the prefabs being decoded around this node. If A nests B and B nests
            // A, it holds A and B when A is asked for again, and the load stops here instead of
            // recursing without end.
            if (std::find(stack.begin(), stack.end(), path) != stack.end()) {
                PushPath("prefab");
                Fail("prefab \"" + path + "\" contains itself");
            }
            std::string error;
            auto prefab = Resources::Load<Prefab>(path, &error);
            if (!prefab) {
                PushPath("prefab");
                Fail("nested prefab \"" + path + "\" could not be loaded: " + error);
            }
            // Overrides are applied to this copy, so the loaded prefab's own tree stays as its
            // file describes it.
            g = World::Current().CloneDormant(prefab->root(), scene_);
            fromPrefab = true;
        } else {
            g = World::Current().CreateDormant("GameObject", scene_);
        }
        if (parent) {
            Attach(g, parent);
        } else {
            orphans_.push_back(g);
        }
        Apply(g, node, fromPrefab);
        // The last entry is g: nested nodes have a parent and never enter orphans_, and a nested
        // prefab is built by a Builder of its own. BuildAll now puts g into roots_.
        if (!parent) orphans_.pop_back();
        return g;
    }

    static void Attach(GameObject* g, Transform* parent) {
        // Dormant trees are wired directly: no activation, no world-pose keeping.
        g->transform()->SetParent(parent, false);
    }

    // Applies only the keys that are present, so a prefab instance keeps the prefab's values for
    // the rest. Keys take effect in the fixed order below, whatever their order in the file. The
    // node must be an object, which both callers check beforehand.
    void Apply(GameObject* g, const Json& node, bool fromPrefab) {
        // One walk over the node's keys finds each known one (a find per key built a key string and
        // searched the node again); an unknown key fails at the first, in the node's order, as before.
        const Json *nameNode = nullptr, *layerNode = nullptr, *activeNode = nullptr, *positionNode = nullptr,
                   *rotationNode = nullptr, *scaleNode = nullptr, *componentsNode = nullptr,
                   *childrenNode = nullptr;
        // A null slot marks a key that is accepted but not handled here; Build has already dealt
        // with "prefab".
        const std::pair<std::string_view, const Json**> known[] = {{"name", &nameNode},
                                                                   {"layer", &layerNode},
                                                                   {"active", &activeNode},
                                                                   {"position", &positionNode},
                                                                   {"rotation", &rotationNode},
                                                                   {"scale", &scaleNode},
                                                                   {"components", &componentsNode},
                                                                   {"children", &childrenNode},
                                                                   {"prefab", nullptr}};
        for (auto& [key, value] : node.get_ref<const Json::object_t&>()) {
            auto k =
                std::find_if(std::begin(known), std::end(known), [&](auto& e) { return e.first == key; });
            if (k == std::end(known)) {
                PushPath(key);
                Fail("unknown object key \"" + key + "\"");
            }
            if (k->second) *k->second = &value;
        }
        Transform* t = g->transform();
        if (const Json* it = nameNode) {
            std::string name;
            PushPath("name");
            FieldCodec<std::string>::Read(*it, name, *this);
            PopPath();
            g->SetName(name);
        }
        if (const Json* it = layerNode) {
            PushPath("layer");
            if (it->is_string()) {
                // An empty name also gives -1 and so fails as unknown.
                int layer = Layers::NameToLayer(it->get<std::string>());
                if (layer < 0) Fail("unknown layer \"" + it->get<std::string>() + "\"");
                g->SetLayer(layer);
            } else {
                int layer = 0;
                FieldCodec<int>::Read(*it, layer, *this);
                // Valid numbers are 0 to 31, matching the 32 bits of a collision row.
                if (layer < 0 || layer >= Layers::count) Fail("layer out of range");
                g->SetLayer(layer);
            }
            PopPath();
        }
        if (const Json* it = activeNode) {
            bool active = true;
            PushPath("active");
            FieldCodec<bool>::Read(*it, active, *this);
            PopPath();
            g->SetActive(active);
        }
        if (const Json* it = positionNode) {
            Vec3 p;
            PushPath("position");
            FieldCodec<Vec3>::Read(*it, p, *this);
            PopPath();
            t->SetLocalPosition(p);
        }
        if (const Json* it = rotationNode) {
            float r = 0;
            PushPath("rotation");
            FieldCodec<float>::Read(*it, r, *this);
            PopPath();
            t->SetLocalRotation(r);
        }
        if (const Json* it = scaleNode) {
            PushPath("scale");
            // Three forms are accepted: 2 gives (2, 2, 1), [2, 3] gives (2, 3, 1), and anything
            // else is left to the Vec3 codec to read or reject.
            Vec3 s{1, 1, 1};
            if (it->is_number()) {
                float k = 1;
                FieldCodec<float>::Read(*it, k, *this);
                s = {k, k, 1};
            } else if (it->is_array() && it->size() == 2) {
                Vec2 v;
                FieldCodec<Vec2>::Read(*it, v, *this);
                s = {v.x, v.y, 1};
            } else {
                FieldCodec<Vec3>::Read(*it, s, *this);
            }
            PopPath();
            t->SetLocalScale(s);
        }
        if (const Json* it = componentsNode) {
            PushPath("components");
            if (!it->is_array()) Fail("expected an array of components");
            // Remembers which components earlier nodes used. Two nodes of the same type therefore
            // go to the first and second such component of a prefab, not twice to the first.
            std::vector<Component*> claimed;
            for (size_t i = 0; i < it->size(); ++i) {
                PushIndex(i);
                ApplyComponent(g, (*it)[i], fromPrefab, claimed);
                PopPath();
            }
            PopPath();
        }
        if (const Json* it = childrenNode) {
            PushPath("children");
            if (!it->is_array()) Fail("expected an array of objects");
            // Does the same for children sharing a name: with two prefab children called "Slot",
            // the first node overrides the first and the next node the second.
            std::vector<Transform*> claimed;
            for (size_t i = 0; i < it->size(); ++i) {
                const Json& child = (*it)[i];
                PushIndex(i);
                Transform* existing = nullptr;
                // In a prefab instance, a child node naming an existing child overrides it.
                if (fromPrefab && child.is_object() && !child.contains("prefab") && child.contains("name") &&
                    child["name"].is_string()) {
                    for (Transform* c : t->children())
                        if (c->gameObject()->name() == child["name"].get<std::string>() &&
                            std::find(claimed.begin(), claimed.end(), c) == claimed.end()) {
                            existing = c;
                            break;
                        }
                }
                if (existing) {
                    claimed.push_back(existing);
                    // Passing true lets the override reach further down, so grandchildren are
                    // matched by name as well.
                    Apply(existing->gameObject(), child, true);
                } else {
                    Build(child, t);
                }
                PopPath();
            }
            PopPath();
        }
    }

    // Reuses the first unclaimed component of exactly this type in a prefab instance, and
    // otherwise adds a new one. Outside a prefab instance each node adds a component, so listing a
    // type twice asks for two.
    void ApplyComponent(GameObject* g, const Json& node, bool fromPrefab, std::vector<Component*>& claimed) {
        if (!node.is_object()) Fail("expected a component object");
        auto typeIt = node.find("type");
        if (typeIt == node.end() || !typeIt->is_string()) Fail("a component needs a \"type\"");
        std::string typeName = typeIt->get<std::string>();
        const ComponentType* type = ComponentRegistry::Get().Find(typeName);
        if (!type) Fail("unknown component type \"" + typeName + "\"");
        Component* c = nullptr;
        if (fromPrefab) {
            for (auto& existing : g->components())
                if (existing->type() == type &&
                    std::find(claimed.begin(), claimed.end(), existing.get()) == claimed.end()) {
                    c = existing.get();
                    break;
                }
        }
        if (!c) {
            // A type without a create function cannot be added, though it may be registered.
            if (!type->create) Fail("component type \"" + typeName + "\" is abstract");
            c = g->AddComponent(*type);
        }
        claimed.push_back(c);
        for (auto& [key, value] : node.items()) {
            if (key == "type") continue;
            PushPath(key);
            // Handled before the field lookup, so a component field called "enabled" cannot be set
            // from a file.
            if (key == "enabled") {
                bool enabled = true;
                FieldCodec<bool>::Read(value, enabled, *this);
                c->SetEnabled(enabled);
            } else {
                // The field may be declared by another type than the component's own. FindField
                // reports that owner, whose fromComponent turns c into the pointer the field's
                // reader expects.
                const TypeInfo* owner = nullptr;
                const FieldInfo* f = type->FindField(key, &owner);
                if (!f) Fail("unknown field \"" + key + "\" of " + typeName);
                f->read(owner->fromComponent(c), value, *this);
            }
            PopPath();
        }
    }

    // Null while building a template.
    Scene* scene_;
    std::vector<GameObject*> roots_;
    // Roots still being filled in, not yet in roots_; kept so that Discard can reach them after an
    // exception.
    std::vector<GameObject*> orphans_;
    bool committed_ = false;
};

// A template from the one-element list of its root node, the form BuildInto takes.
std::shared_ptr<Prefab> PrefabOf(const Json& nodes, const std::string& file, std::string* error) {
    std::vector<GameObject*> roots;
    if (!ObjectLoader::BuildInto(nodes, nullptr, file, "", roots, error)) return nullptr;
    // front() relies on the list having exactly one node. The new Prefab takes ownership of the
    // root.
    return std::make_shared<Prefab>(roots.front(), file);
}

std::shared_ptr<void> DecodePrefab(const std::string& path, const std::string& file, std::string bytes,
                                   std::string* error) {
    std::string why;
    std::optional<Json> parsed = ParseJson(bytes, &why);
    if (!parsed) {
        if (error) *error = file + ": broken JSON: " + why;
        return nullptr;
    }
    // The parsed tree moves into the list instead of being copied: templates are the bulk of a start.
    Json nodes = Json::array();
    nodes.push_back(std::move(*parsed));
    // Pushed for the length of the build, so nested nodes can see this path. Build failures come
    // back as null rather than as exceptions, so the pop below runs for them too.
    LoadingStack().push_back(path);
    auto prefab = PrefabOf(nodes, file, error);
    LoadingStack().pop_back();
    // The shared_ptr<void> keeps the deleter of the Prefab it came from, so the template is still
    // freed properly.
    return prefab;
}

// Constructed during static initialisation, which ties Prefab and the .json extension to
// DecodePrefab without any explicit call.
const ResourceTypeRegistrar prefabType(typeid(Prefab), {".json"}, DecodePrefab);

} // namespace

// Frees the template only; instances are clones and live on.
Prefab::~Prefab() { FreeDormantTree(root_); }

std::shared_ptr<Prefab> Prefab::FromJson(const Json& node, const std::string& file, std::string* error) {
    // Wraps a copy of the node in a one-element list, so the caller's tree is left unchanged.
    return PrefabOf(Json::array({node}), file, error);
}

// Writes roots only on success; on failure it returns false and the Builder's destructor clears
// up. error may be null.
bool ObjectLoader::BuildInto(const Json& nodes, Scene* scene, const std::string& file,
                             const std::string& arrayPath, std::vector<GameObject*>& roots,
                             std::string* error) {
    Builder builder(scene, file);
    try {
        builder.BuildAll(nodes, arrayPath);
    } catch (const LoadError& e) {
        // A LoadError's text is passed on as it stands, while other exceptions below get the file
        // name put in front.
        if (error) *error = e.what();
        return false;
    } catch (const std::exception& e) {
        if (error) *error = file + ": " + e.what();
        return false;
    }
    roots = builder.Commit();
    return true;
}

GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent) {
    // A failed load can be passed straight in: it is logged and gives null, so callers must check
    // the result.
    if (!prefab) {
        Log::Error("Instantiate: no prefab");
        return nullptr;
    }
    return World::Current().Instantiate(prefab->root(), parent);
}

} // namespace engine
