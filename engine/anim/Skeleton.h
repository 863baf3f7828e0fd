#pragma once
// One posed instance of a skeleton: the bones' current local values and world matrices, slots and skin.
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace engine::anim {

struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    /// Bone space to skeleton space (including the skeleton's own scale); set by UpdateWorldTransform.
    Affine2 world;
    /// The rotation the last UpdateWorldTransform turned by (bit for bit: -0 has a sine of its own), and
    /// its cosine and sine: most bones keep their rotation from frame to frame.
    float turnedBy = std::numeric_limits<float>::quiet_NaN();
    float turnCos = std::numeric_limits<float>::quiet_NaN(),
          turnSin = std::numeric_limits<float>::quiet_NaN();

    Vec2 worldPosition() const { return {world.tx, world.ty}; }
    /// Direction of the bone's x axis in skeleton space, in degrees.
    float worldRotation() const { return std::atan2(world.c, world.a) * Mathf::Rad2Deg; }
    void SetToSetupPose();
};

struct Slot {
    const SlotData* data = nullptr;
    /// The attachment shown, resolved through the skin; null when hidden.
    const Attachment* attachment = nullptr;
    /// The name asked for, kept even when the current skin lacks it so a later skin can fill it.
    std::string attachmentName;
    Color color;
};

/// One drawn picture: the attachment's rectangle placed in the caller's space.
struct SkeletonQuad {
    const Attachment* attachment = nullptr;
    int slot = 0;
    /// Bottom-left, bottom-right, top-right, top-left of the picture.
    Vec2 corners[4];
    /// Skeleton, slot and attachment colours multiplied.
    Color color;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    Bone* FindBone(const std::string& name);
    Slot* FindSlot(const std::string& name);

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void SetSlotToSetupPose(int slot);

    const Skin* skin() const { return skin_; }
    /// Switches skins, keeping what each slot shows by name; false (skin unchanged) when unknown.
    bool SetSkin(const std::string& name);
    /// An attachment by slot and name: from the current skin, else from the default skin.
    const Attachment* GetAttachment(int slot, const std::string& name) const;
    /// Shows the named attachment in a slot (empty name hides it); false when the slot is unknown.
    bool SetAttachment(const std::string& slot, const std::string& attachment);
    /// Keeps a slot showing the same name as it is: the slot already holds its attachment under this skin.
    void SetSlotAttachment(int slot, const std::string& attachment);

    /// Mirrors the whole figure horizontally when negative (-1 faces left).
    float scaleX() const { return scaleX_; }
    void SetScaleX(float value) { scaleX_ = value; }
    float scaleY() const { return scaleY_; }
    void SetScaleY(float value) { scaleY_ = value; }
    /// Offset of the root in the owner's space.
    Vec2 position() const { return position_; }
    void SetPosition(Vec2 value) { position_ = value; }
    Color color() const { return color_; }
    void SetColor(Color value) { color_ = value; }

    /// Recomputes every bone's world matrix, parents first.
    void UpdateWorldTransform();
    /// Appends the visible attachments in draw order, mapped through `toTarget` (skeleton space to the
    /// caller's); pictures are taken as centred on their offset (bounds, hit tests, tests).
    void CollectQuads(const Affine2& toTarget, std::vector<SkeletonQuad>& out) const;

private:
    /// Looks the slot's attachment name up again (the skin changed).
    void ResolveSlot(Slot& slot, int index);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    const Skin* skin_ = nullptr;
    float scaleX_ = 1, scaleY_ = 1;
    Vec2 position_;
    Color color_;
};

} // namespace engine::anim
