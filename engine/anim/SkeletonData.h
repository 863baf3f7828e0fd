#pragma once
// The shared, read-only description of a skeletal figure: bones, slots, skins, animations, events.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Math.h"

namespace engine::anim {

/// A bone's setup pose, relative to its parent.
struct BoneData {
    std::string name;
    int index = 0;
    /// Index of the parent bone; -1 for the root.
    int parent = -1;
    float x = 0, y = 0;
    /// Degrees, counter-clockwise.
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
};

/// A picture drawn for a slot: an SVG part placed relative to the slot's bone.
struct Attachment {
    std::string name;
    /// Resource path of the picture ("sprites/human/head").
    std::string sprite;
    /// Centre of the picture in bone space.
    Vec2 offset;
    float rotation = 0;
    /// Drawn size in skeleton units.
    Vec2 size{1, 1};
    Color color;
    /// Picture space to bone space: TRS(offset, rotation), worked out once when read.
    Affine2 placement;
};

/// A place in the draw order that shows one attachment at a time.
struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    /// The setup attachment's name; empty for none.
    std::string attachment;
    Color color;
};

/// Attachments by slot and name; a figure's look is swapped by switching skins.
struct Skin {
    std::string name;
    /// One table per slot, by attachment name.
    std::vector<std::map<std::string, Attachment>> attachments;
    const Attachment* Find(int slot, const std::string& attachmentName) const;
};

class SkeletonData {
public:
    std::string name;
    /// Where it was read from; used in messages.
    std::string file;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    /// The first skin is "default"; others fall back to it for attachments they lack.
    std::vector<Skin> skins;
    std::vector<EventData> events;
    std::vector<Animation> animations;

    const BoneData* FindBone(const std::string& boneName) const;
    int FindBoneIndex(const std::string& boneName) const;
    const SlotData* FindSlot(const std::string& slotName) const;
    int FindSlotIndex(const std::string& slotName) const;
    const Skin* FindSkin(const std::string& skinName) const;
    const Skin* defaultSkin() const { return skins.empty() ? nullptr : &skins.front(); }
    const Animation* FindAnimation(const std::string& animationName) const;
    const EventData* FindEvent(const std::string& eventName) const;

    /// Reads the JSON format described in docs/design-anim.md; null (and error naming file and path) when
    /// broken.
    static std::shared_ptr<SkeletonData> FromJson(const Json& root, const std::string& file,
                                                  std::string* error);
};

} // namespace engine::anim
