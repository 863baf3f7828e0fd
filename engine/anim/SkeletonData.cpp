/*
 * Resolves names to entries of a skeletal figure's lists by scanning each list from the front. The
 * index and pointer lookups share one search, so they agree on which entry a name means. Returned
 * pointers lead into the figure's own vectors and go stale if such a vector grows.
 */
#include "engine/anim/SkeletonData.h"

namespace engine::anim {
namespace {

// The first match wins; -1 stands for an unknown name, which callers test before indexing.
template <typename T>
int IndexByName(const std::vector<T>& items, const std::string& name) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}

template <typename T>
const T* ByName(const std::vector<T>& items, const std::string& name) {
    int i = IndexByName(items, name);
    return i < 0 ? nullptr : &items[static_cast<size_t>(i)];
}

} // namespace

// An out-of-range slot gives null, so a -1 from FindSlotIndex may be passed straight in. This
// searches this skin alone, without falling back to the default.
const Attachment* Skin::Find(int slot, const std::string& attachmentName) const {
    if (slot < 0 || slot >= static_cast<int>(attachments.size())) return nullptr;
    const auto& table = attachments[static_cast<size_t>(slot)];
    auto it = table.find(attachmentName);
    return it == table.end() ? nullptr : &it->second;
}

const BoneData* SkeletonData::FindBone(const std::string& boneName) const { return ByName(bones, boneName); }
int SkeletonData::FindBoneIndex(const std::string& boneName) const { return IndexByName(bones, boneName); }
const SlotData* SkeletonData::FindSlot(const std::string& slotName) const { return ByName(slots, slotName); }
int SkeletonData::FindSlotIndex(const std::string& slotName) const { return IndexByName(slots, slotName); }
const Skin* SkeletonData::FindSkin(const std::string& skinName) const { return ByName(skins, skinName); }
const EventData* SkeletonData::FindEvent(const std::string& eventName) const {
    return ByName(events, eventName);
}

const Animation* SkeletonData::FindAnimation(const std::string& animationName) const {
    return ByName(animations, animationName);
}

} // namespace engine::anim
