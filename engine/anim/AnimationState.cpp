/*
 * Advances entries along numbered tracks, poses a skeleton from them and tells listeners what
 * happened. Update moves each current entry on, swaps in queued entries that have come due and
 * records notices; Apply then writes the pose, blending where an entry mixes in. The two meet in
 * the entry's state: Apply sets mixDone_, which Update reads to retire an empty entry, so a mix
 * back to setup needs both calls. Notices wait in pending_ until Dispatch, because a listener may
 * set animations and so resize tracks_. Dirty marks tell a track's next entry which parts to
 * return to setup.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::anim {
namespace {

/// Track time at which an entry's current pass ends: where "after it ends" queues the next one.
float TrackComplete(const TrackEntry& e) {
    float d = e.duration();
    // An entry still waiting out its delay has negative time and is measured from 0.
    float t = std::max(0.0f, e.trackTime());
    // With d = 1 and t = 2.5 this gives 3, the end of the third pass; exactly on a boundary, t =
    // 2, it also gives 3.
    if (d > 0 && e.loop()) return d * (std::floor(t / d) + 1.0f);
    // A non-looping entry already past its end counts as ending now, so a follower is not queued
    // in the past.
    return std::max(d, t);
}

// Only adds marks, so calling it over existing ones yields the union of old and new parts. The
// indices go unchecked and must fit vectors sized from the skeleton data.
void MarkTouched(const Animation* a, std::vector<char>& bones, std::vector<char>& slots) {
    if (!a) return;
    for (int b : a->touchedBones) bones[static_cast<size_t>(b)] = 1;
    for (int s : a->touchedSlots) slots[static_cast<size_t>(s)] = 1;
}

// Empty mark vectors reset nothing. The skeleton needs at least as many bones and slots as there
// are marks, since neither loop checks.
void ResetParts(Skeleton& skeleton, const std::vector<char>& bones, const std::vector<char>& slots) {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i]) skeleton.bones()[i].SetToSetupPose();
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i]) skeleton.SetSlotToSetupPose(static_cast<int>(i));
}

} // namespace

const std::string& TrackEntry::name() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string empty = "<empty>";
    return animation_ ? animation_->name : empty;
}

float TrackEntry::animationTime() const {
    return animation_ ? animation_->LocalTime(trackTime_, loop_) : 0.0f;
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

AnimationState::Track& AnimationState::TrackAt(int track) {
    size_t i = static_cast<size_t>(std::max(track, 0));
    // Growing the vector moves the tracks, so a Track reference must not be kept across a call
    // that can add one.
    if (tracks_.size() <= i) tracks_.resize(i + 1);
    Track& t = tracks_[i];
    if (t.dirtyBones.empty()) {
        t.dirtyBones.assign(data_->bones.size(), 0);
        t.dirtySlots.assign(data_->slots.size(), 0);
    }
    return t;
}

// The default mix is copied here, so a later SetDefaultMix leaves existing entries alone. A
// negative track becomes 0, in step with TrackAt.
std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, const Animation* animation, bool loop) {
    auto e = std::make_shared<TrackEntry>();
    e->animation_ = animation;
    e->track_ = std::max(track, 0);
    e->loop_ = loop;
    e->mixDuration_ = defaultMix_;
    return e;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    const Animation* a = data_->FindAnimation(name);
    if (!a) {
        Log::Error(Str(data_->file, ": no animation \"", name, "\""));
        return nullptr;
    }
    return SetAnimation(track, a, loop);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const Animation* animation, bool loop) {
    if (!animation) return nullptr;
    auto e = NewEntry(track, animation, loop);
    Replace(TrackAt(track), e);
    // Runs after the track holds the new entry, so a listener to the old entry's end sees the new
    // one as current. That listener may replace it again, in which case the returned handle has
    // already ended.
    Dispatch();
    return e;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const std::string& name, bool loop,
                                                         float delay) {
    const Animation* a = data_->FindAnimation(name);
    if (!a) {
        Log::Error(Str(data_->file, ": no animation \"", name, "\""));
        return nullptr;
    }
    return AddAnimation(track, a, loop, delay);
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const Animation* animation, bool loop,
                                                         float delay) {
    if (!animation) return nullptr;
    return Queue(track, NewEntry(track, animation, loop), delay);
}

std::shared_ptr<TrackEntry> AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    if (mixDuration <= 0) {
        ClearTrack(track);
        return nullptr;
    }
    auto e = NewEntry(track, nullptr, false);
    e->mixDuration_ = mixDuration;
    Replace(TrackAt(track), e);
    Dispatch();
    return e;
}

std::shared_ptr<TrackEntry> AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    auto e = NewEntry(track, nullptr, false);
    // With a mix of 0 the entry is dropped by Update as soon as its time reaches 0, and the pose
    // stays as it is.
    e->mixDuration_ = std::max(0.0f, mixDuration);
    return Queue(track, e, delay);
}

std::shared_ptr<TrackEntry> AnimationState::Queue(int track, std::shared_ptr<TrackEntry> entry, float delay) {
    Track& t = TrackAt(track);
    if (!t.current) {
        // Nothing to wait for: the entry is current at once and counts its delay down.
        entry->delay_ = std::max(0.0f, delay);
        // Track time starts below zero and Observe ignores the entry until it reaches 0; a delay
        // of 0.5 starts at -0.5. Both times are set so that the first step has a proper beginning.
        entry->trackTime_ = entry->trackLast_ = -entry->delay_;
        t.current = entry;
        return entry;
    }
    TrackEntry* last = t.current.get();
    while (last->next_) last = last->next_.get();
    // Starts early by the mix length, so that the blend finishes as the previous entry ends: an
    // end at 2, a mix of 0.2 and a delay of 0 give 1.8. The result is fixed here; changing the mix
    // or loop flag later does not move the start.
    if (delay <= 0) delay = std::max(0.0f, TrackComplete(*last) - entry->mixDuration_ + delay);
    entry->delay_ = delay;
    last->next_ = entry;
    return entry;
}

// The old entry's queue goes with it. EndEntry must run before the assignment, while the track
// still holds the old entry.
void AnimationState::Replace(Track& t, std::shared_ptr<TrackEntry> entry) {
    if (t.current) {
        DropQueue(*t.current);
        EndEntry(t.current);
    }
    t.current = std::move(entry);
}

void AnimationState::EndEntry(const std::shared_ptr<TrackEntry>& entry) {
    entry->ended_ = true;
    // Entries that never started never hear of their end either.
    if (entry->started_) pending_.push_back({Notice::End, entry, nullptr});
}

// Marks queued entries as ended without a notice, since none of them has started. A handle kept by
// a caller then reports hasEnded.
void AnimationState::DropQueue(TrackEntry& entry) {
    for (TrackEntry* q = entry.next_.get(); q; q = q->next_.get()) q->ended_ = true;
    entry.next_.reset();
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
    Track& t = tracks_[static_cast<size_t>(track)];
    if (!t.current) return;
    DropQueue(*t.current);
    EndEntry(t.current);
    // The dirty marks stay behind on purpose of the pose: those parts are still off setup, and the
    // next entry applied here takes them over.
    t.current.reset();
    Dispatch();
}

void AnimationState::ClearTracks() {
    // The count is read anew each round because ClearTrack runs listeners, which may add tracks.
    for (int i = 0; i < trackCount(); ++i) ClearTrack(i);
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[static_cast<size_t>(track)].current;
}

// Works on the span from trackLast_ to trackTime_, so it must be called once per advance; a second
// call would report the same events again. Notices are queued in the order start, events,
// complete.
void AnimationState::Observe(const std::shared_ptr<TrackEntry>& e) {
    if (e->trackTime_ < 0) return;
    if (!e->started_) {
        e->started_ = true;
        pending_.push_back({Notice::Start, e, nullptr});
    }
    const Animation* a = e->animation_;
    if (!a) return;
    float d = a->duration;
    float last = e->trackLast_, now = e->trackTime_;
    if (!a->events.empty()) {
        std::vector<const EventKey*>& fired = fired_;
        fired.clear();
        if (e->loop_ && d > 0) {
            // The span is split at pass boundaries. With d = 1, last = 0.8 and now = 2.3 the
            // passes cover 0.8 to 1, 0 to 1 and 0 to 0.3.
            float firstPass = std::floor(std::max(0.0f, last) / d), lastPass = std::floor(now / d);
            for (float p = firstPass; p <= lastPass; ++p) {
                float from = p == firstPass ? last - p * d : 0.0f;
                float to = p == lastPass ? now - p * d : d;
                a->CollectEvents(from, to, false, fired);
            }
        } else {
            // Both ends are capped at the duration, and the flag is true only in the step that
            // reaches the end, so an entry resting on its last frame does not report that end
            // again.
            a->CollectEvents(std::min(last, d), std::min(now, d), now >= d && last < d, fired);
        }
        for (const EventKey* k : fired) pending_.push_back({Notice::Event, e, k});
    }
    // A looping entry completes when the pass number rises; the counter keeps a non-looping one
    // from completing twice.
    bool complete = e->loop_ && d > 0 ? std::floor(now / d) > std::floor(std::max(0.0f, last) / d)
                                      : e->completeCount_ == 0 && now >= d;
    if (complete) {
        ++e->completeCount_;
        pending_.push_back({Notice::Complete, e, nullptr});
    }
}

void AnimationState::Update(float deltaTime) {
    float dt = deltaTime * timeScale_;
    for (auto& t : tracks_) {
        // The track's own handle, not a copy: a copy costs two atomic counts per figure and frame.
        TrackEntry* e = t.current.get();
        if (!e) continue;
        e->trackLast_ = e->trackTime_;
        e->trackTime_ += dt * e->timeScale_;
        // Comes before the queue check so that the outgoing entry's events and completion precede
        // its end and the next entry's start.
        Observe(t.current);
        // A long frame may pass several queued starts; each keeps the time left over.
        while (e->next_ && e->trackTime_ >= e->next_->delay_) {
            // Taking the follower out of the old entry first keeps it alive when the track lets go
            // of that entry, and leaves the rest of the queue attached to it.
            std::shared_ptr<TrackEntry> n = std::move(e->next_);
            // Converts the overshoot from the old entry's speed to the new one's: time 2.3 against
            // a delay of 2 at speed 2 leaves 0.15 at speed 1. The lower bound avoids dividing by
            // zero.
            float leftover = (e->trackTime_ - n->delay_) / std::max(e->timeScale_, 1e-6f) * n->timeScale_;
            EndEntry(t.current);
            t.current = std::move(n);
            e = t.current.get();
            e->trackLast_ = 0;
            e->trackTime_ = leftover;
            Observe(t.current);
        }
        // An empty entry whose mix back to setup has been applied in full leaves the track empty.
        if (!e->animation_ && e->trackTime_ >= 0 && (e->mixDone_ || e->mixDuration_ <= 0) && !e->next_) {
            EndEntry(t.current);
            t.current.reset();
        }
    }
    Dispatch();
}

// The skeleton must match this state's data, because bones and slots are addressed by index. World
// matrices are not refreshed here.
void AnimationState::Apply(Skeleton& skeleton) {
    for (auto& t : tracks_)
        if (t.current && t.current->trackTime_ >= 0) ApplyTrack(t, skeleton);
}

bool AnimationState::SettledPose(std::vector<TrackPose>& out) const {
    out.clear();
    for (size_t i = 0; i < tracks_.size(); ++i) {
        const TrackEntry* e = tracks_[i].current.get();
        // The same tests as Apply and ApplyTrack: what they skip, or only sample, needs no state.
        if (!e || e->trackTime_ < 0) continue;
        if (!e->animation_ && e->mixDuration_ <= 0) continue;
        // An entry not yet applied still has parts to reset or a pose to capture, and a mixing one
        // depends on that capture. On false, out may already hold lower tracks and must not be
        // used.
        if (!e->applied_ || !e->mixDone_) return false;
        if (e->animation_) out.push_back({static_cast<int>(i), e->animation_, e->animationTime()});
    }
    return true;
}

void AnimationState::ApplyTrack(Track& t, Skeleton& skeleton) {
    TrackEntry& e = *t.current;
    if (!e.animation_ && e.mixDuration_ <= 0) return; // stops the track; the pose stays as it is
    if (!e.applied_) {
        e.applied_ = true;
        if (e.mixDuration_ > 0) {
            // Copied before the new animation's parts are marked, so these hold only what earlier
            // entries left behind, including both sides of an interrupted mix.
            t.fromBones = t.dirtyBones;
            t.fromSlots = t.dirtySlots;
            // A frozen copy of the pose as found, with lower tracks already applied this frame;
            // the blend starts from it on each call until the mix is done.
            t.bonePose = skeleton.bones();
            t.slotPose = skeleton.slots();
        } else {
            // Without this, parts the old animation moved and the new one does not key would stay
            // where they were.
            ResetParts(skeleton, t.dirtyBones, t.dirtySlots);
            std::fill(t.dirtyBones.begin(), t.dirtyBones.end(), 0);
            std::fill(t.dirtySlots.begin(), t.dirtySlots.end(), 0);
            e.mixDone_ = true;
        }
        // During a mix the marks now cover old and new parts together, which is the set blended
        // below.
        MarkTouched(e.animation_, t.dirtyBones, t.dirtySlots);
    }
    if (e.mixDone_) {
        if (e.animation_) e.animation_->Apply(skeleton, e.animationTime());
        return;
    }
    // Mixing: the parts only the old pose had go back to setup, then everything blends from the found pose.
    ResetParts(skeleton, t.fromBones, t.fromSlots);
    if (e.animation_) e.animation_->Apply(skeleton, e.animationTime());
    // At time 0.1 of a 0.4 mix this is 0.25.
    float alpha = Mathf::Clamp01(e.trackTime_ / e.mixDuration_);
    auto& bones = skeleton.bones();
    for (size_t i = 0; i < bones.size(); ++i) {
        if (!t.dirtyBones[i]) continue;
        Bone& b = bones[i];
        const Bone& from = t.bonePose[i];
        b.x = Mathf::LerpUnclamped(from.x, b.x, alpha);
        b.y = Mathf::LerpUnclamped(from.y, b.y, alpha);
        // Turns the short way round: from 170 to -170 the difference is 20, so halfway is 180 and
        // not 0.
        b.rotation = from.rotation + Mathf::DeltaAngle(from.rotation, b.rotation) * alpha;
        b.scaleX = Mathf::LerpUnclamped(from.scaleX, b.scaleX, alpha);
        b.scaleY = Mathf::LerpUnclamped(from.scaleY, b.scaleY, alpha);
    }
    auto& slots = skeleton.slots();
    for (size_t i = 0; i < slots.size(); ++i)
        if (t.dirtySlots[i]) slots[i].color = Color::Lerp(t.slotPose[i].color, slots[i].color, alpha);
    if (alpha >= 1) {
        e.mixDone_ = true;
        // Parts only the old pose had now rest at setup, so the marks shrink to what this entry
        // touches. An empty entry leaves none.
        std::fill(t.dirtyBones.begin(), t.dirtyBones.end(), 0);
        std::fill(t.dirtySlots.begin(), t.dirtySlots.end(), 0);
        MarkTouched(e.animation_, t.dirtyBones, t.dirtySlots);
        t.fromBones.clear();
        t.fromSlots.clear();
        t.bonePose.clear();
        t.slotPose.clear();
    }
}

void AnimationState::Dispatch() {
    // A listener that sets an animation lands here again; the outer loop delivers its notices,
    // which keeps them in order.
    if (dispatching_) return;
    dispatching_ = true;
    // Index loop: listeners may set animations, which adds notices behind this one.
    for (size_t i = 0; i < pending_.size(); ++i) {
        // A copy, because a listener can grow pending_ and move its elements. Its handle also
        // keeps the entry alive through the callbacks.
        Pending p = pending_[i];
        TrackEntry& e = *p.entry;
        switch (p.kind) {
        case Notice::Start:
            if (e.onStart) e.onStart(e);
            if (onStart) onStart(e);
            break;
        case Notice::Complete:
            if (e.onComplete) e.onComplete(e);
            if (onComplete) onComplete(e);
            break;
        case Notice::End:
            if (e.onEnd) e.onEnd(e);
            if (onEnd) onEnd(e);
            break;
        case Notice::Event:
            if (e.onEvent) e.onEvent(e, *p.event);
            if (onEvent) onEvent(e, *p.event);
            break;
        }
    }
    pending_.clear();
    dispatching_ = false;
}

} // namespace engine::anim
