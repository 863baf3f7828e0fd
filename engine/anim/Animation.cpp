/*
 * Turns keyframed timelines into a skeleton's pose at a given time, and picks out the events that
 * playback passes. Finish has to run once the keys are filled in, because sampling searches them
 * by bisection and needs them sorted. For playback, a track time is first brought into one pass by
 * LocalTime, then Apply samples each timeline and writes the result to its bone or slot. Bone
 * values are built on the setup pose, not on the previous frame, so applying the same time twice
 * gives the same pose.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <set>

#include "engine/anim/Skeleton.h"

namespace engine::anim {
namespace {

/// Index of the last key at or before time, or -1 when time is before every key.
template <typename K>
int KeyAt(const std::vector<K>& keys, float time) {
    // The search finds the first key later than time, and the one before it is wanted: with keys
    // at 0, 1 and 2, time 1 gives index 1. Among keys sharing a time the last wins.
    auto it =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const K& k) { return t < k.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

template <typename K, typename V, typename Mix>
V SampleKeys(const std::vector<K>& keys, float time, V fallback, Mix mix) {
    if (keys.empty()) return fallback;
    int i = KeyAt(keys, time);
    if (i < 0) return keys.front().value;
    if (i + 1 >= static_cast<int>(keys.size())) return keys.back().value;
    const K& a = keys[static_cast<size_t>(i)];
    const K& b = keys[static_cast<size_t>(i) + 1];
    // The time check also keeps the division below from a zero span.
    if (a.curve == Curve::Stepped || b.time <= a.time) return a.value;
    // Values 10 at 1 s and 20 at 3 s, sampled at 1.5 s, mix at 0.25 to 12.5.
    return mix(a.value, b.value, (time - a.time) / (b.time - a.time));
}

template <typename K>
void SortKeys(std::vector<K>& keys) {
    // A stable sort keeps keys of equal time in their given order, which decides the one that
    // holds.
    std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
}

template <typename K>
float LastTime(const std::vector<K>& keys) {
    return keys.empty() ? 0.0f : keys.back().time;
}

} // namespace

float Sample(const std::vector<FloatKey>& keys, float time) {
    return SampleKeys(keys, time, 0.0f, [](float a, float b, float t) { return a + (b - a) * t; });
}

Vec2 Sample(const std::vector<Vec2Key>& keys, float time) {
    return SampleKeys(keys, time, Vec2{}, [](Vec2 a, Vec2 b, float t) { return a + (b - a) * t; });
}

Color Sample(const std::vector<ColorKey>& keys, float time) {
    return SampleKeys(keys, time, Color{}, [](Color a, Color b, float t) { return Color::Lerp(a, b, t); });
}

const AttachmentKey* Sample(const std::vector<AttachmentKey>& keys, float time) {
    if (keys.empty()) return nullptr;
    int i = KeyAt(keys, time);
    return &keys[static_cast<size_t>(std::max(i, 0))];
}

float Animation::LocalTime(float trackTime, bool loop) const {
    if (trackTime <= 0 || duration <= 0) return 0.0f;
    // Without looping the end itself can be reached; with it, a time equal to the duration wraps
    // to 0.
    if (!loop) return std::min(trackTime, duration);
    float t = std::fmod(trackTime, duration);
    return t < 0 ? t + duration : t;
}

void Animation::Apply(Skeleton& skeleton, float time) const {
    auto& bones = skeleton.bones();
    for (const auto& tl : rotate) {
        Bone& b = bones[static_cast<size_t>(tl.bone)];
        b.rotation = b.data->rotation + Sample(tl.keys, time);
    }
    for (const auto& tl : translate) {
        Bone& b = bones[static_cast<size_t>(tl.bone)];
        Vec2 v = Sample(tl.keys, time);
        b.x = b.data->x + v.x;
        b.y = b.data->y + v.y;
    }
    for (const auto& tl : scale) {
        Bone& b = bones[static_cast<size_t>(tl.bone)];
        Vec2 v = Sample(tl.keys, time);
        b.scaleX = b.data->scaleX * v.x;
        b.scaleY = b.data->scaleY * v.y;
    }
    for (const auto& tl : attachment)
        if (const AttachmentKey* k = Sample(tl.keys, time)) skeleton.SetSlotAttachment(tl.slot, k->name);
    auto& slots = skeleton.slots();
    for (const auto& tl : color) slots[static_cast<size_t>(tl.slot)].color = Sample(tl.keys, time);
}

void Animation::CollectEvents(float from, float to, bool includeEnd,
                              std::vector<const EventKey*>& out) const {
    // The half-open range lets adjoining windows report an event once: one at 0.5 belongs to [0.5,
    // 1), not [0, 0.5). Results are appended to out and point into events, so they last only while
    // that list is unchanged.
    for (const auto& e : events)
        if ((e.time >= from && e.time < to) || (includeEnd && e.time == to)) out.push_back(&e);
}

void Animation::Finish() {
    std::set<int> bonesSeen, slotsSeen;
    float last = 0;
    auto note = [&](auto& keys, std::set<int>& seen, int index) {
        SortKeys(keys);
        seen.insert(index);
        last = std::max(last, LastTime(keys));
    };
    for (auto& tl : rotate) note(tl.keys, bonesSeen, tl.bone);
    for (auto& tl : translate) note(tl.keys, bonesSeen, tl.bone);
    for (auto& tl : scale) note(tl.keys, bonesSeen, tl.bone);
    for (auto& tl : attachment) note(tl.keys, slotsSeen, tl.slot);
    for (auto& tl : color) note(tl.keys, slotsSeen, tl.slot);
    SortKeys(events);
    last = std::max(last, LastTime(events));
    // A longer given duration is kept: 2 s with a last key at 1.2 s stays 2, while 1 s becomes
    // 1.2.
    duration = std::max(duration, last);
    touchedBones.assign(bonesSeen.begin(), bonesSeen.end());
    touchedSlots.assign(slotsSeen.begin(), slotsSeen.end());
}

} // namespace engine::anim
