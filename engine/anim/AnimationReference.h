#pragma once
// An animation named in data ("idleAnim": "idle"), looked up in the figure's skeleton when played.
#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/core/FieldCodec.h"

namespace engine::anim {

struct AnimationReference {
    std::string name;

    bool empty() const { return name.empty(); }
    explicit operator bool() const { return !name.empty(); }
    /// The animation in this skeleton, or null (also when empty).
    const Animation* Resolve(const SkeletonData& data) const {
        return empty() ? nullptr : data.FindAnimation(name);
    }
};

} // namespace engine::anim

namespace engine {

/// Written as the animation's name, or null for none.
template <>
struct FieldCodec<anim::AnimationReference> : PlainCopy<anim::AnimationReference> {
    static void Read(const Json& v, anim::AnimationReference& out, LoadContext& ctx) {
        if (v.is_null()) {
            out.name.clear();
            return;
        }
        if (!v.is_string()) detail::FailType(ctx, "an animation name or null", v);
        out.name = v.get<std::string>();
    }
};

} // namespace engine
