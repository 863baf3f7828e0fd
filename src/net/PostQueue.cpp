/*
 * Keeps posts in a deque mirrored to a JSON file and sends them from the head, one at a time. Push
 * and Clear change the deque and mark it dirty; Pump sends the head when its time has come and
 * then hands dirty state to a background write. An answer either pops the head or sets a later
 * retry, so a failed post blocks those behind it and order is kept. The destructor flushes what is
 * still unsaved.
 */
#include "net/PostQueue.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/TaskPool.h"

namespace VantorNetWork {

PostQueue::PostQueue(std::string path, std::size_t limit)
    : path_(std::move(path)), limit_(limit), alive_(std::make_shared<bool>(true)) {}

PostQueue::~PostQueue() {
    *alive_ = false;
    Flush();
}

// Doubles from 5 seconds up to a ceiling of 300: failures 1, 2 and 3 give 5, 10 and 20, the sixth
// gives 160, and the seventh reaches 320 and is cut to 300.
double PostQueue::RetryDelay(int failures) {
    double d = 5.0;
    for (int i = 1; i < failures && d < 300.0; ++i) d *= 2.0;
    return std::min(d, 300.0);
}

void PostQueue::Load() {
    posts_.clear();
    if (!engine::Files::Exists(path_)) return;
    std::string text, error;
    bool ok = engine::Files::ReadText(path_, text, &error);
    engine::Json j;
    if (ok) {
        j = engine::Json::parse(text, nullptr, false);
        // Text that does not parse yields a discarded value instead of an exception, and that is
        // not an array either, so one test covers both cases.
        ok = j.is_array();
        if (!ok) error = "not a list of posts";
    }
    if (ok) {
        for (const auto& e : j) {
            if (!e.is_object() || !e.contains("body") || !e["body"].is_string()) {
                ok = false;
                error = "an entry without a body";
                break;
            }
            QueuedPost p;
            p.body = e["body"].get<std::string>();
            if (auto u = e.find("url"); u != e.end() && u->is_string()) p.url = u->get<std::string>();
            if (auto k = e.find("requireKey"); k != e.end() && k->is_boolean()) p.requireKey = k->get<bool>();
            posts_.push_back(std::move(p));
        }
    }
    if (!ok) {
        posts_.clear();
        std::string aside = path_ + ".unreadable";
        // Moved away before anything is saved, as the next write to path_ would replace the
        // damaged content.
        engine::Files::Rename(path_, aside);
        engine::Log::Error(path_ + ": " + error + "; kept aside as " + aside +
                           ", starting with no waiting posts");
        return;
    }
    while (posts_.size() > limit_) posts_.pop_front();
    if (!posts_.empty())
        engine::Log::Info(engine::Str(posts_.size(), " play messages waiting from an earlier run"));
}

void PostQueue::Push(QueuedPost post) {
    if (limit_ == 0) return;
    posts_.push_back(std::move(post));
    // The head may be in flight: drop the oldest of the others.
    while (posts_.size() > limit_) {
        auto victim = inFlight_ && posts_.size() > 1 ? posts_.begin() + 1 : posts_.begin();
        posts_.erase(victim);
        engine::Log::Warning("play message queue full: the oldest waiting message was dropped");
    }
    dirty_ = true;
}

void PostQueue::Clear() {
    // With a post in flight, a size of 1 means nothing is waiting, so there is nothing to drop or
    // write.
    if (posts_.size() <= (inFlight_ ? 1u : 0u)) return;
    // The post in flight stays at the head until its answer pops it.
    posts_.erase(inFlight_ ? posts_.begin() + 1 : posts_.begin(), posts_.end());
    dirty_ = true;
    SaveInBackground();
}

void PostQueue::Pump(double now, const Sender& send) {
    if (!inFlight_ && !posts_.empty() && now >= nextAttempt_) {
        // Set before the call, because a sender may answer at once; set afterwards, it would undo
        // the callback's reset and block the queue.
        inFlight_ = true;
        std::weak_ptr<bool> alive = alive_;
        send(posts_.front(), [this, alive, now](bool delivered) {
            // alive_ goes away with the queue, so a late answer finds the weak pointer expired and
            // leaves the destroyed members alone.
            if (alive.expired()) return;
            inFlight_ = false;
            if (delivered) {
                if (!posts_.empty()) posts_.pop_front();
                failures_ = 0;
                nextAttempt_ = 0.0;
                dirty_ = true;
            } else {
                ++failures_;
                nextAttempt_ = now + RetryDelay(failures_);
            }
        });
    }
    SaveInBackground();
}

std::string PostQueue::Serialise() const {
    engine::Json j = engine::Json::array();
    for (const auto& p : posts_) {
        engine::Json e = engine::Json::object();
        if (!p.url.empty()) e["url"] = p.url;
        e["requireKey"] = p.requireKey;
        e["body"] = p.body;
        j.push_back(std::move(e));
    }
    return j.dump();
}

void PostQueue::SaveInBackground() {
    if (!dirty_) return;
    if (writing_ && !writing_->IsCompleted()) return; // the next pump writes the newer state
    if (writing_ && writing_->IsFaulted()) engine::Log::Error(path_ + ": " + writing_->Error());
    // Cleared as the snapshot is taken, so a later change marks the queue dirty again and gets its
    // own write.
    dirty_ = false;
    std::string text = Serialise();
    std::string path = path_;
    // The task owns copies of path and text, so the worker thread never reads posts_ while the
    // game changes it.
    writing_ = engine::TaskPool::Shared().Run([path, text] {
        std::string error;
        if (!engine::Files::WriteAtomic(path, text, &error)) throw std::runtime_error(error);
    });
}

// The background write is waited for first; otherwise it could finish last and put older state
// over the newer file.
void PostQueue::Flush() {
    while (writing_ && !writing_->IsCompleted()) std::this_thread::yield();
    if (!dirty_) return;
    dirty_ = false;
    std::string error;
    if (!engine::Files::WriteAtomic(path_, Serialise(), &error)) engine::Log::Error(path_ + ": " + error);
}

} // namespace VantorNetWork
