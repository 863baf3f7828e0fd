/*
 * Keeps the parent and child links of objects and converts between local and world poses. Only
 * local values are stored; the world matrix is a cache that setters mark dirty through MarkDirty
 * and WorldMatrix rebuilds on demand. World setters convert to local values and go through the
 * local setters, so the invalidation stays in one place. Changes that concern a layout-watched
 * transform also bump LayoutEpoch.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/LayoutEpoch.h"
#include "engine/core/World.h"

namespace engine {

// Walks the whole subtree even when it is already dirty, because each descendant's version must
// rise for caches that compare it.
void Transform::MarkDirty() {
    dirty_ = true;
    ++version_;
    for (Transform* c : children_) c->MarkDirty();
}

const Affine2& Transform::WorldMatrix() const {
    if (dirty_) {
        Affine2 local = Affine2::TRS(localPosition_, localRotation_, {localScale_.x, localScale_.y});
        // Asking the parent for its matrix refreshes any dirty ancestors first.
        world_ = parent_ ? parent_->WorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

void Transform::SetLocalPosition(Vec3 p) {
    // Setting an equal position does not bump the layout epoch, though the transform is still
    // marked dirty.
    if (layoutWatched_ && !(p == localPosition_)) LayoutEpoch::Bump();
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}

Vec3 Transform::position() const {
    const Affine2& m = WorldMatrix();
    float z = localPosition_.z;
    // Depth is a plain sum that ignores scale and rotation: local z 2 under a parent at 5 gives 7.
    for (Transform* p = parent_; p; p = p->parent_) z += p->localPosition_.z;
    return {m.tx, m.ty, z};
}

void Transform::SetPosition(Vec3 p) {
    float parentZ = 0.0f;
    for (Transform* t = parent_; t; t = t->parent_) parentZ += t->localPosition_.z;
    Vec2 local = parent_ ? parent_->WorldMatrix().Inverse().Apply({p.x, p.y}) : Vec2{p.x, p.y};
    SetLocalPosition({local.x, local.y, p.z - parentZ});
}

// Angles are added without wrapping, so 270 under a parent at 180 reads 450.
float Transform::rotation() const {
    float r = localRotation_;
    for (Transform* p = parent_; p; p = p->parent_) r += p->localRotation_;
    return r;
}

void Transform::SetRotation(float degrees) {
    SetLocalRotation(degrees - (parent_ ? parent_->rotation() : 0.0f));
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_)
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    return s;
}

Vec2 Transform::right() const { return WorldMatrix().ApplyVector({1, 0}).normalized(); }
Vec2 Transform::up() const { return WorldMatrix().ApplyVector({0, 1}).normalized(); }

// Takes one name per step: "A/B" looks for "A" here, then "B" below it. The first child wins among
// equal names, and a missing step gives null.
Transform* Transform::Find(const std::string& path) const {
    const Transform* at = this;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    if (layoutWatched_ || parent_->layoutWatched_) LayoutEpoch::Bump();
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // The index counts positions with this child already removed: moving A to 2 in A, B, C leaves
    // B, C and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // The child count is one too high once this child is removed, and the clamp brings it down to
    // the end.
    SetSiblingIndex(parent_ ? static_cast<int>(parent_->children_.size()) : 0);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return; // would make a cycle
    if (layoutWatched_ || (parent_ && parent_->layoutWatched_) || (newParent && newParent->layoutWatched_))
        LayoutEpoch::Bump();
    // The world pose must be read before relinking, since these getters go through parent_.
    Vec3 worldPos = position();
    float worldRot = rotation();
    Vec3 worldScale = lossyScale();
    if (parent_) {
        auto& s = parent_->children_;
        s.erase(std::find(s.begin(), s.end(), this));
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // A parent scale of zero cannot be divided out, so the world value is kept as the local
        // one; otherwise world 2 under parent 4 gives 0.5.
        auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
        SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    } else {
        // Local values stay, but the world matrix now depends on another parent.
        MarkDirty();
    }
    GameObject* g = gameObject();
    if (World* w = World::TryCurrent()) {
        if (parent_ && parent_->gameObject()->scene() != g->scene() && parent_->gameObject()->scene())
            w->MoveToScene(g, parent_->gameObject()->scene());
    }
    // The new parent may be inactive, so the active state is worked out again; without a parent it
    // counts as active.
    if (!g->pendingActivation_)
        g->UpdateActivation(parent_ ? parent_->gameObject()->activeInHierarchy() : true);
}

} // namespace engine
