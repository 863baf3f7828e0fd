/*
 * Lends out rope segments and takes them back, reusing the longest-waiting one first. CreateItem
 * turns to the template only when the pool has nothing usable, and DestroyItem refills the pool up
 * to trashMax.
 */
#include "game/rope/RopeItemCreater.h"

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "game/rope/RopeItem.h"

namespace DrawRope {

ENGINE_REGISTER_COMPONENT(RopeItemCreater, engine::Component);
void RopeItemCreater::Reflect(engine::TypeBuilder<RopeItemCreater>& t) {
    t.Field("prefabRopeItem", &RopeItemCreater::prefabRopeItem).Field("trashMax", &RopeItemCreater::trashMax);
}

RopeItem* RopeItemCreater::CreateItem() {
    while (!trash.empty()) {
        RopeItem* item = trash.front().get();
        trash.erase(trash.begin());
        // Segments go with their scene; a pooled one may have been destroyed meanwhile.
        if (item && !item->IsDestroying() && !item->gameObject()->IsDestroying()) return item;
    }
    if (!prefabRopeItem) {
        engine::Log::Error("RopeItemCreater on " + gameObject()->name() + " has no segment template");
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(prefabRopeItem, transform());
    RopeItem* item = copy ? copy->GetComponent<RopeItem>() : nullptr;
    if (!item) {
        engine::Log::Error("the segment template " + prefabRopeItem->path() + " has no RopeItem");
        // A copy without the component is of no use to the caller, so it is removed rather than
        // left under this object.
        if (copy) engine::Destroy(copy);
    }
    return item;
}

// Hand back each segment once: the pool does not look for duplicates and would lend the same one
// twice.
void RopeItemCreater::DestroyItem(RopeItem* item) {
    if (!item) return;
    // With trashMax 0 nothing is pooled.
    if (trash.size() >= trashMax) {
        engine::Destroy(item->gameObject());
        return;
    }
    item->SetIsActive(false);
    trash.emplace_back(item);
}

} // namespace DrawRope
