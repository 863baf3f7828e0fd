#pragma once
// Position, z rotation (degrees) and scale of an object, relative to its parent.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Component {
public:
    bool IsBehaviour() const override { return false; }

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    /// A direct child by name, or a path "A/B" of names below this transform.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    Transform* root() const;
    bool IsChildOf(const Transform* other) const;

    /// Moves under a new parent; keeps the world pose unless worldPositionStays is false.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    Vec3 position() const;
    void SetPosition(Vec3 p);
    /// World z rotation in degrees.
    float rotation() const;
    void SetRotation(float degrees);
    /// World scale, ignoring skew from rotated non-uniform parents.
    Vec3 lossyScale() const;

    Vec2 right() const;
    Vec2 up() const;
    void Translate(Vec3 delta) { SetPosition(position() + delta); }
    void Rotate(float degrees) { SetLocalRotation(localRotation_ + degrees); }

    Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
    Vec2 TransformVector(Vec2 local) const { return WorldMatrix().ApplyVector(local); }
    const Affine2& WorldMatrix() const;
    /// Bumped on every change of this transform or an ancestor; lets caches know they are stale.
    unsigned long version() const { return version_; }
    /// Set by an interface layout pass that read this object: its changes then count in LayoutEpoch.
    void WatchForLayout() { layoutWatched_ = true; }
    bool watchedForLayout() const { return layoutWatched_; }

private:
    friend class GameObject;
    friend class World;
    void MarkDirty();

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    float localRotation_ = 0.0f;
    Vec3 localScale_{1, 1, 1};
    mutable Affine2 world_{};
    mutable bool dirty_ = true;
    mutable unsigned long version_ = 1;
    bool layoutWatched_ = false;
};

// Inline: the layout and event passes walk the hierarchy every frame.
inline size_t GameObject::childCount() const { return transform_->children().size(); }
inline GameObject* GameObject::child(size_t index) const {
    return transform_->children()[index]->gameObject();
}
inline GameObject* GameObject::parentObject() const {
    return transform_->parent() ? transform_->parent()->gameObject() : nullptr;
}

} // namespace engine
