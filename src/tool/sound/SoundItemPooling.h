#pragma once
// Recycles sound-effect players: hands out idle items, keeps a bounded number of finished ones.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace KTool::Sound {

class SoundItem;

class SoundItemPooling : public engine::Component {
public:
    ENGINE_REFLECT(SoundItemPooling);

    /// An idle item (the oldest) or a new clone of the template, active and ready for Init.
    SoundItem* CreateItem();
    /// Takes an item back: idle in the pool, or destroyed when trashMax items already wait.
    void DestroyItem(SoundItem* item);

    /// The effects mute, carried by the template and applied to every item.
    bool IsMute();
    void SetIsMute(bool mute);

    int TrashMax() const { return trashMax; }
    void SetTrashMax(int max) { trashMax = max; }
    void SetPrefabItem(SoundItem* item) { prefabItem = item; }
    SoundItem* PrefabItem() const { return prefabItem.get(); }
    /// Items in use, and idle items oldest first (gone items are skipped).
    std::vector<SoundItem*> Items() const;
    std::vector<SoundItem*> Trash() const;

private:
    engine::Ref<SoundItem> prefabItem;
    int trashMax = 20;
    std::vector<engine::Ref<SoundItem>> items;
    std::vector<engine::Ref<SoundItem>> trash;
};

} // namespace KTool::Sound
