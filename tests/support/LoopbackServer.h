/*
 * Gives tests network peers with known behaviour, one for each way an exchange can go: a proper
 * HTTP answer, arbitrary bytes, silence, or a refused connection. Each binds to the loopback
 * address on a port picked by the system, so tests can run side by side, and the servers build
 * their URLs from that port. Constructors return once the port can take connections, and
 * destructors close it again, so a server object has to live as long as the requests sent to it.
 * The two servers that answer do so on their own thread.
 */
#pragma once
// Real servers on loopback for the web client's tests: an HTTP server that records what it receives,
// and a raw socket that answers with whatever bytes a test gives it.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

/// Waits until a server thread has started listening.
template <typename Server>
void WaitUntilListening(Server& server) {
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// A copy of what the handler saw, which stays valid after the connection is gone.
struct ReceivedRequest {
    std::string method, path, body;
    httplib::Headers headers;
    httplib::Params params;
    // Returns an empty string both for a missing header and for one with an empty value;
    // HasHeader() tells them apart.
    std::string Header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
    bool HasHeader(const std::string& name) const { return headers.count(name) > 0; }
};

/// Records every request; answers each with answer(request) (status 200 and "{}" by default).
class RecordingServer {
public:
    // With delayMs set, the answer is held back for that long, which lets a test outlast a
    // client's timeout.
    struct Answer {
        int status = 200;
        std::string body = "{}";
        int delayMs = 0;
    };
    using Answerer = std::function<Answer(const ReceivedRequest&)>;

    // The callback runs on server threads, not on the test's thread, so state it shares with the
    // test needs its own protection. An empty callback gives the default answer.
    explicit RecordingServer(Answerer answer = {}) : answer_(std::move(answer)) {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            ReceivedRequest r{req.method, req.path, req.body, req.headers, req.params};
            Answer a = answer_ ? answer_(r) : Answer{};
            {
                // The lock covers just the append. The callback has already run without it and the
                // delay comes after it, so Received() is not held up by a slow answer, and a
                // request is on record even if the client gives up waiting.
                std::lock_guard<std::mutex> lock(mutex_);
                received_.push_back(std::move(r));
            }
            if (a.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(a.delayMs));
            res.status = a.status;
            res.set_content(a.body, "application/json");
        };
        // One request per connection, so stopping never waits for an idle keep-alive connection.
        server_.set_keep_alive_max_count(1);
        server_.Get(".*", handler);
        server_.Post(".*", handler);
        // Binding happens before the thread starts, so the port is known by the time the
        // constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Ensures that the destructor's stop() meets a server that is really running.
        WaitUntilListening(server_);
    }
    // Stopping makes the listening call return, so the thread can be joined before the members its
    // handler uses are destroyed.
    ~RecordingServer() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    int port() const { return port_; }
    std::string Url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Returns a copy made under the lock, so the caller can go through it while further requests
    // arrive.
    std::vector<ReceivedRequest> Received() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }

private:
    httplib::Server server_;
    Answerer answer_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<ReceivedRequest> received_;
};

/// Accepts connections and answers each with the given bytes, then closes it.
class RawServer {
public:
    // The reply is sent exactly as given and need not be valid HTTP, so it can be cut short or
    // malformed.
    explicit RawServer(std::string reply) : reply_(std::move(reply)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        // Zero-initialised, so the port is 0 and the system picks a free one; getsockname() then
        // reads back which.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 8);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        // Serves one connection at a time, in the order they are accepted.
        thread_ = std::thread([this] {
            while (!stop_) {
                int c = ::accept(fd_, nullptr, nullptr);
                // Reached when the destructor shuts the listening socket down and accept() fails.
                if (c < 0) break;
                // One read of up to 4096 bytes is enough, as the request's content is ignored.
                // MSG_NOSIGNAL on the reply keeps a client that has already hung up from ending
                // the test process with SIGPIPE.
                char buf[4096];
                (void)::recv(c, buf, sizeof buf, 0);
                (void)::send(c, reply_.data(), reply_.size(), MSG_NOSIGNAL);
                ::close(c);
            }
        });
    }
    // The flag is set first so the loop cannot start another round; shutdown() then wakes a thread
    // blocked in accept(), and the join waits for it to leave.
    ~RawServer() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        if (thread_.joinable()) thread_.join();
    }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    std::string reply_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

/// Listens and lets the system take connections, but never reads or answers them.
class SilentServer {
public:
    // Without an accept() the system still completes the handshake for queued connections, so a
    // client connects normally and then waits for a reply that never comes.
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 64);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~SilentServer() { ::close(fd_); }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

/// A loopback port nobody listens on.
inline int ClosedPort() {
    // Binding makes the system choose a free port, and closing without listen() leaves it refusing
    // connections. The port is not reserved after the return.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

} // namespace testsupport
