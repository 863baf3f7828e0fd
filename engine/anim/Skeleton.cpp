/*
 * Holds one figure's changeable pose on top of shared, constant skeleton data. Setters and
 * animations write local bone values and slot contents; UpdateWorldTransform turns the bones into
 * matrices, and CollectQuads reads those, so it must run after the update. Slots remember an
 * attachment by name and cache the pointer found through the skin, which is why a change of name
 * or of skin has to resolve it again.
 */
#include "engine/anim/Skeleton.h"

#include <bit>
#include <cstdint>

namespace engine::anim {

// Changes local values only; the world matrix stays stale until UpdateWorldTransform.
void Bone::SetToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones.size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        // These point into the shared data, which data_ keeps alive as long as the skeleton.
        bones_[i].data = &data_->bones[i];
        bones_[i].parent = data_->bones[i].parent;
    }
    slots_.resize(data_->slots.size());
    for (size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
    // Must precede the setup pose, which looks attachments up through the skin.
    skin_ = data_->defaultSkin();
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(const std::string& name) {
    int i = data_->FindBoneIndex(name);
    return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

Slot* Skeleton::FindSlot(const std::string& name) {
    int i = data_->FindSlotIndex(name);
    return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)];
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (auto& b : bones_) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (size_t i = 0; i < slots_.size(); ++i) SetSlotToSetupPose(static_cast<int>(i));
}

void Skeleton::SetSlotToSetupPose(int slot) {
    Slot& s = slots_[static_cast<size_t>(slot)];
    s.color = s.data->color;
    SetSlotAttachment(slot, s.data->attachment);
}

bool Skeleton::SetSkin(const std::string& name) {
    // An empty name selects the default skin, and fails like an unknown one when the data has
    // none.
    const Skin* next = name.empty() ? data_->defaultSkin() : data_->FindSkin(name);
    if (!next) return false;
    skin_ = next;
    // Resolves directly, since SetSlotAttachment would return early on the unchanged names and
    // leave pointers from the old skin.
    for (size_t i = 0; i < slots_.size(); ++i) ResolveSlot(slots_[i], static_cast<int>(i));
    return true;
}

const Attachment* Skeleton::GetAttachment(int slot, const std::string& name) const {
    if (name.empty()) return nullptr;
    if (skin_)
        if (const Attachment* a = skin_->Find(slot, name)) return a;
    const Skin* fallback = data_->defaultSkin();
    // The comparison spares a second search of the same skin when the default is the current one.
    return fallback && fallback != skin_ ? fallback->Find(slot, name) : nullptr;
}

bool Skeleton::SetAttachment(const std::string& slot, const std::string& attachment) {
    int i = data_->FindSlotIndex(slot);
    if (i < 0) return false;
    SetSlotAttachment(i, attachment);
    return true;
}

void Skeleton::SetSlotAttachment(int slot, const std::string& attachment) {
    Slot& s = slots_[static_cast<size_t>(slot)];
    // Animations key the attachment every frame; the lookup is by name.
    if (s.attachmentName == attachment) return;
    s.attachmentName = attachment;
    // The name is stored even if nothing is found, leaving the slot hidden until a skin supplies
    // it.
    ResolveSlot(s, slot);
}

void Skeleton::ResolveSlot(Slot& slot, int index) {
    slot.attachment = GetAttachment(index, slot.attachmentName);
}

// One forward pass works only if each parent stands before its children in bones_; otherwise a
// child would use its parent's matrix from the previous update.
void Skeleton::UpdateWorldTransform() {
    // The figure's own offset and scale enter here and reach the other bones through their
    // parents.
    Affine2 root = Affine2::TRS(position_, 0.0f, {scaleX_, scaleY_});
    for (auto& b : bones_) {
        // Affine2::TRS, with the cosine and sine kept while the rotation stays.
        if (std::bit_cast<uint32_t>(b.rotation) != std::bit_cast<uint32_t>(b.turnedBy)) {
            float r = b.rotation * Mathf::Deg2Rad;
            b.turnCos = std::cos(r);
            b.turnSin = std::sin(r);
            b.turnedBy = b.rotation;
        }
        // A rotation of 90 with scales 2 and 1 gives 0, -1, 2, 0: the x axis points up at length
        // 2.
        Affine2 local{b.turnCos * b.scaleX,
                      -b.turnSin * b.scaleY,
                      b.turnSin * b.scaleX,
                      b.turnCos * b.scaleY,
                      b.x,
                      b.y};
        const Affine2& parent = b.parent < 0 ? root : bones_[static_cast<size_t>(b.parent)].world;
        b.world = parent * local;
    }
}

void Skeleton::CollectQuads(const Affine2& toTarget, std::vector<SkeletonQuad>& out) const {
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        const Attachment* a = s.attachment;
        if (!a) continue;
        // Read from right to left: picture to bone, bone to skeleton, skeleton to the caller's
        // space.
        Affine2 m = toTarget * bones_[static_cast<size_t>(s.data->bone)].world * a->placement;
        // A picture of 40 by 20 spans -20 to 20 and -10 to 10 before it is placed.
        float hw = a->size.x * 0.5f, hh = a->size.y * 0.5f;
        SkeletonQuad q;
        q.attachment = a;
        q.slot = static_cast<int>(i);
        q.corners[0] = m.Apply({-hw, -hh});
        q.corners[1] = m.Apply({hw, -hh});
        q.corners[2] = m.Apply({hw, hh});
        q.corners[3] = m.Apply({-hw, hh});
        q.color = color_ * s.color * a->color;
        out.push_back(q);
    }
}

} // namespace engine::anim
