#pragma once
// One named animation of a skeleton: keyframed timelines for bones and slots, and keyed events.
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace engine::anim {

class Skeleton;

/// How a key blends into the next one.
enum class Curve { Linear, Stepped };

struct FloatKey {
    float time = 0;
    float value = 0;
    Curve curve = Curve::Linear;
};
struct Vec2Key {
    float time = 0;
    Vec2 value;
    Curve curve = Curve::Linear;
};
struct ColorKey {
    float time = 0;
    Color value;
    Curve curve = Curve::Linear;
};
/// Attachment switches are always stepped; an empty name hides the slot.
struct AttachmentKey {
    float time = 0;
    std::string name;
};

/// Declared once per skeleton with default values that keys may override.
struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

/// An event fired when playback passes its time.
struct EventKey {
    float time = 0;
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

/// Rotation in degrees added to the bone's setup rotation.
struct RotateTimeline {
    int bone = 0;
    std::vector<FloatKey> keys;
};
/// Offset added to the bone's setup position.
struct TranslateTimeline {
    int bone = 0;
    std::vector<Vec2Key> keys;
};
/// Factors multiplying the bone's setup scale.
struct ScaleTimeline {
    int bone = 0;
    std::vector<Vec2Key> keys;
};
struct AttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
};
/// The slot's colour (absolute, not relative to setup).
struct ColorTimeline {
    int slot = 0;
    std::vector<ColorKey> keys;
};

class Animation {
public:
    std::string name;
    /// Seconds; the last key's time unless the file gives a longer one.
    float duration = 0;
    std::vector<RotateTimeline> rotate;
    std::vector<TranslateTimeline> translate;
    std::vector<ScaleTimeline> scale;
    std::vector<AttachmentTimeline> attachment;
    std::vector<ColorTimeline> color;
    /// Sorted by time.
    std::vector<EventKey> events;
    /// Bones and slots any timeline writes; what a track resets when this animation leaves it.
    std::vector<int> touchedBones;
    std::vector<int> touchedSlots;

    /// The time within one pass for a track time: wrapped when looping, held at the end when not.
    float LocalTime(float trackTime, bool loop) const;
    /// Poses the keyed parts of the skeleton at a time within the animation (see LocalTime).
    void Apply(Skeleton& skeleton, float time) const;
    /// Events whose times lie in [from, to) of one pass; `includeEnd` adds those exactly at `to`.
    void CollectEvents(float from, float to, bool includeEnd, std::vector<const EventKey*>& out) const;
    /// Sorts keys, fills the touched lists and stretches duration to the last key.
    void Finish();
};

/// A timeline's value at a time; before the first key the first key holds, after the last the last.
float Sample(const std::vector<FloatKey>& keys, float time);
Vec2 Sample(const std::vector<Vec2Key>& keys, float time);
Color Sample(const std::vector<ColorKey>& keys, float time);
/// The attachment key in effect at a time (null only for an empty timeline).
const AttachmentKey* Sample(const std::vector<AttachmentKey>& keys, float time);

} // namespace engine::anim
