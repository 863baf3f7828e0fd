#pragma once
// Plays animations on numbered tracks: set one now, queue the next, clear a track; fires
// start/complete/end/event.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationReference.h"
#include "engine/anim/Skeleton.h"

namespace engine::anim {

class AnimationState;

/// One track's share of a settled pose: its animation at a time within one pass.
struct TrackPose {
    int track = 0;
    const Animation* animation = nullptr;
    float time = 0;
};

/// One animation placed on a track. Handles stay valid (and harmless) after the entry ends.
class TrackEntry {
public:
    /// Null for an empty entry (a mix back to the setup pose).
    const Animation* animation() const { return animation_; }
    const std::string& name() const;
    int trackIndex() const { return track_; }
    bool loop() const { return loop_; }
    void SetLoop(bool value) { loop_ = value; }
    /// Seconds since the entry started; negative while it still waits for its delay.
    float trackTime() const { return trackTime_; }
    /// Time within the current pass of the animation.
    float animationTime() const;
    float duration() const { return animation_ ? animation_->duration : 0.0f; }
    /// Seconds after the previous entry's start at which this one starts (queued entries).
    float delay() const { return delay_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float value) { timeScale_ = value; }
    /// Seconds over which this entry blends in from the pose it found; 0 switches at once.
    float mixDuration() const { return mixDuration_; }
    void SetMixDuration(float value) { mixDuration_ = value; }
    /// True once a non-looping entry has reached its end, or a looping one has finished a pass.
    bool isComplete() const { return completeCount_ > 0; }
    /// True once the entry has left its track (replaced, cleared or finished as empty).
    bool hasEnded() const { return ended_; }
    TrackEntry* next() const { return next_.get(); }

    std::function<void(TrackEntry&)> onStart;
    /// Every finished pass of a looping entry; once for a non-looping one.
    std::function<void(TrackEntry&)> onComplete;
    std::function<void(TrackEntry&)> onEnd;
    std::function<void(TrackEntry&, const EventKey&)> onEvent;

private:
    friend class AnimationState;
    const Animation* animation_ = nullptr;
    int track_ = 0;
    bool loop_ = false;
    float delay_ = 0;
    float trackTime_ = 0;
    float trackLast_ = 0;
    float timeScale_ = 1;
    float mixDuration_ = 0;
    int completeCount_ = 0;
    bool started_ = false;
    bool applied_ = false;
    bool mixDone_ = false;
    bool ended_ = false;
    std::shared_ptr<TrackEntry> next_;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    const SkeletonData& data() const { return *data_; }

    /// Replaces whatever the track plays; null (and an error logged) when the name is unknown.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    std::shared_ptr<TrackEntry> SetAnimation(int track, const Animation* animation, bool loop);
    std::shared_ptr<TrackEntry> SetAnimation(int track, const AnimationReference& animation, bool loop) {
        return SetAnimation(track, animation.name, loop);
    }
    /// Queues after the track's last entry, starting `delay` seconds after that entry starts;
    /// delay <= 0 means when that entry ends (a looping one: the pass it is playing) plus delay.
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop, float delay);
    std::shared_ptr<TrackEntry> AddAnimation(int track, const Animation* animation, bool loop, float delay);
    std::shared_ptr<TrackEntry> AddAnimation(int track, const AnimationReference& animation, bool loop,
                                             float delay) {
        return AddAnimation(track, animation.name, loop, delay);
    }
    /// Mixes the track back to the setup pose over mixDuration; with 0 the track is cleared and the
    /// figure keeps the pose it had.
    std::shared_ptr<TrackEntry> SetEmptyAnimation(int track, float mixDuration);
    std::shared_ptr<TrackEntry> AddEmptyAnimation(int track, float mixDuration, float delay);
    /// Empties a track at once; the figure keeps its current pose.
    void ClearTrack(int track);
    void ClearTracks();
    /// The entry playing on a track, or null.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    int trackCount() const { return static_cast<int>(tracks_.size()); }

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float value) { timeScale_ = value; }
    /// Mix given to new entries (0: switch at once).
    float defaultMix() const { return defaultMix_; }
    void SetDefaultMix(float value) { defaultMix_ = value; }

    /// Advances every track; callbacks run after all tracks have advanced, so they may set animations.
    void Update(float deltaTime);
    /// Poses the skeleton from every track, lower tracks first; parts no track keys keep their pose.
    void Apply(Skeleton& skeleton);
    /// True when Apply would only sample animations already in place (nothing starts, mixes or resets
    /// parts): then applying `out` in order, now or later, poses the skeleton as Apply would now.
    bool SettledPose(std::vector<TrackPose>& out) const;

    // Listeners for every entry of this state, called after the entry's own.
    std::function<void(TrackEntry&)> onStart;
    std::function<void(TrackEntry&)> onComplete;
    std::function<void(TrackEntry&)> onEnd;
    std::function<void(TrackEntry&, const EventKey&)> onEvent;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        /// Parts this track has written and left off the setup pose; reset when another entry takes over.
        std::vector<char> dirtyBones, dirtySlots;
        /// While an entry mixes in: the parts it takes over and the pose it found.
        std::vector<char> fromBones, fromSlots;
        std::vector<Bone> bonePose;
        std::vector<Slot> slotPose;
    };
    enum class Notice { Start, Complete, End, Event };
    struct Pending {
        Notice kind;
        std::shared_ptr<TrackEntry> entry;
        const EventKey* event = nullptr;
    };

    Track& TrackAt(int track);
    std::shared_ptr<TrackEntry> NewEntry(int track, const Animation* animation, bool loop);
    void Replace(Track& t, std::shared_ptr<TrackEntry> entry);
    std::shared_ptr<TrackEntry> Queue(int track, std::shared_ptr<TrackEntry> entry, float delay);
    void EndEntry(const std::shared_ptr<TrackEntry>& entry);
    void DropQueue(TrackEntry& entry);
    void ApplyTrack(Track& t, Skeleton& skeleton);
    /// Events, completion and a start for an entry that has advanced from trackLast to trackTime.
    void Observe(const std::shared_ptr<TrackEntry>& entry);
    void Dispatch();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    std::vector<Pending> pending_;
    /// Events an entry passed this update (kept to spare an allocation each time one fires).
    std::vector<const EventKey*> fired_;
    float timeScale_ = 1;
    float defaultMix_ = 0;
    bool dispatching_ = false;
};

} // namespace engine::anim
