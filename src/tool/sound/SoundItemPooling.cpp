/*
 * Moves sound items between two lists: items holds those handed out, trash those waiting.
 * CreateItem takes the front of trash or clones the template, and DestroyItem appends to the back
 * or destroys the object when trash is full. Both lists hold references that can turn empty when
 * an object is destroyed elsewhere, so each reader skips or drops such entries.
 */
#include "tool/sound/SoundItemPooling.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tool/sound/SoundItem.h"

namespace KTool::Sound {

ENGINE_REGISTER_COMPONENT(SoundItemPooling, engine::Component);
void SoundItemPooling::Reflect(engine::TypeBuilder<SoundItemPooling>& t) {
    t.Field("prefabItem", &SoundItemPooling::prefabItem).Field("trashMax", &SoundItemPooling::trashMax);
}

namespace {
std::vector<SoundItem*> Live(const std::vector<engine::Ref<SoundItem>>& list) {
    std::vector<SoundItem*> out;
    for (const auto& item : list)
        if (item) out.push_back(item.get());
    return out;
}
} // namespace

std::vector<SoundItem*> SoundItemPooling::Items() const { return Live(items); }
std::vector<SoundItem*> SoundItemPooling::Trash() const { return Live(trash); }

SoundItem* SoundItemPooling::CreateItem() {
    SoundItem* item = nullptr;
    // Loops because a waiting item may have been destroyed meanwhile; its empty reference is
    // thrown away and the next one tried.
    while (!item && !trash.empty()) {
        item = trash.front().get();
        trash.erase(trash.begin());
    }
    if (!item) {
        if (!prefabItem) return nullptr;
        item = engine::Instantiate(prefabItem.get(), transform());
        if (!item) return nullptr;
        item->transform()->SetPosition({0, 0, 0});
        item->transform()->SetRotation(0);
        item->SetPooling(this);
    }
    items.emplace_back(item);
    // Clears isInit, without which the item would ignore its next Init.
    item->ToDefault();
    item->gameObject()->SetActive(true);
    return item;
}

void SoundItemPooling::DestroyItem(SoundItem* item) {
    if (!item) return;
    // An item handed back twice stays idle once.
    for (const auto& idle : trash)
        if (idle.get() == item) return;
    // Drops this item and, in the same pass, entries whose object is gone.
    items.erase(std::remove_if(items.begin(), items.end(),
                               [item](const engine::Ref<SoundItem>& r) { return !r || r.get() == item; }),
                items.end());
    // Empty references go before the count, or they would use up places under trashMax.
    trash.erase(
        std::remove_if(trash.begin(), trash.end(), [](const engine::Ref<SoundItem>& r) { return !r; }),
        trash.end());
    // With trashMax 20, an item finding 19 waiting becomes the twentieth, and one finding 20 is
    // destroyed. At zero or below nothing is kept.
    if (static_cast<int>(trash.size()) >= trashMax) {
        engine::Destroy(item->gameObject());
        return;
    }
    item->ToDefault();
    item->gameObject()->SetActive(false);
    item->transform()->SetParent(transform());
    trash.emplace_back(item);
}

bool SoundItemPooling::IsMute() { return prefabItem ? prefabItem->IsMute() : false; }

void SoundItemPooling::SetIsMute(bool mute) {
    // The template is set too, so that clones made later start with the same mute.
    if (prefabItem) prefabItem->SetIsMute(mute);
    for (auto& item : items)
        if (item) item->SetIsMute(mute);
    for (auto& item : trash)
        if (item) item->SetIsMute(mute);
}

} // namespace KTool::Sound
