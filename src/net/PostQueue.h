#pragma once
// Posts waiting for the servers, kept in order on disk so that nothing is lost while the network is
// down or the game is closed. One post is in flight at a time, so the servers see them in order.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class TaskBase;
}

namespace VantorNetWork {

struct QueuedPost {
    /// Empty for the telemetry server (its address, with its key, is looked up when sending, so no key
    /// is written to disk); otherwise the full address.
    std::string url;
    bool requireKey = false;
    std::string body;
};

class PostQueue {
public:
    /// Sends one post; calls back once with true when it was delivered (any HTTP answer counts),
    /// false when it did not reach the server.
    using Sender = std::function<void(const QueuedPost&, std::function<void(bool delivered)>)>;

    /// path: the file the queue lives in; limit: the most posts kept (the oldest are dropped first).
    PostQueue(std::string path, std::size_t limit);
    ~PostQueue();
    PostQueue(const PostQueue&) = delete;
    PostQueue& operator=(const PostQueue&) = delete;

    /// Reads the posts a previous run left; a damaged file is kept aside and the queue starts empty.
    void Load();
    void Push(QueuedPost post);
    /// Drops every waiting post (one in flight finishes unseen); the file follows.
    void Clear();
    /// Sends the head when nothing is in flight and its retry time has come; writes changes to disk
    /// in the background. now: seconds on a clock that does not stop in pauses.
    void Pump(double now, const Sender& send);
    /// Writes what is pending and waits for it (on exit).
    void Flush();

    std::size_t Size() const { return posts_.size(); }
    bool InFlight() const { return inFlight_; }
    const std::deque<QueuedPost>& Posts() const { return posts_; }
    /// Seconds before the next attempt after this many failures in a row.
    static double RetryDelay(int failures);

private:
    std::string Serialise() const;
    void SaveInBackground();

    std::string path_;
    std::size_t limit_;
    std::deque<QueuedPost> posts_;
    bool inFlight_ = false;
    int failures_ = 0;
    double nextAttempt_ = 0.0;
    bool dirty_ = false;
    std::shared_ptr<engine::TaskBase> writing_;
    std::shared_ptr<bool> alive_;
};

} // namespace VantorNetWork
