#pragma once
// Keeps a few spare rope segments so that bending and unbending the rope does not create objects.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"

namespace engine {
class Prefab;
}

namespace DrawRope {

class RopeItem;

class RopeItemCreater : public engine::Component {
public:
    ENGINE_REFLECT(RopeItemCreater);

    /// A pooled segment, or a new one from the template under this object; the caller activates it.
    RopeItem* CreateItem();
    /// Back to the pool, or destroyed when the pool is full.
    void DestroyItem(RopeItem* item);

    unsigned TrashMax() const { return trashMax; }
    void SetTrashMax(unsigned value) { trashMax = value; }
    size_t TrashCount() const { return trash.size(); }
    void SetPrefabRopeItem(std::shared_ptr<engine::Prefab> prefab) { prefabRopeItem = std::move(prefab); }

protected:
    std::shared_ptr<engine::Prefab> prefabRopeItem;
    unsigned trashMax = 10;
    std::vector<engine::Ref<RopeItem>> trash;
};

} // namespace DrawRope
