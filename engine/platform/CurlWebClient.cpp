#include <curl/curl.h>
#include <dlfcn.h>

#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/WebClient.h"

namespace engine {
namespace {

// libcurl and the two dozen libraries it pulls in (TLS, Kerberos, LDAP...) cost a start about ten
// milliseconds to map and link, and most runs send nothing: the library is opened at the first request.
struct Curl {
    bool ok = false;
    std::string error;
    CURLcode (*global_init)(long);
    CURLM* (*multi_init)();
    CURLMcode (*multi_cleanup)(CURLM*);
    CURLMcode (*multi_add_handle)(CURLM*, CURL*);
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
    CURLMcode (*multi_perform)(CURLM*, int*);
    CURLMsg* (*multi_info_read)(CURLM*, int*);
    CURL* (*easy_init)();
    void (*easy_cleanup)(CURL*);
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    const char* (*easy_strerror)(CURLcode);
    curl_slist* (*slist_append)(curl_slist*, const char*);
    void (*slist_free_all)(curl_slist*);
};

template <typename Fn>
bool Bind(void* library, const char* name, Fn& fn) {
    fn = reinterpret_cast<Fn>(dlsym(library, name));
    return fn != nullptr;
}

// Opened once and kept: transfers may still be cleaned up during static destruction.
const Curl& Library() {
    static const Curl* curl = [] {
        auto* c = new Curl();
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            c->error = std::string("cannot open libcurl: ") + dlerror();
            return c;
        }
        c->ok =
            Bind(lib, "curl_global_init", c->global_init) && Bind(lib, "curl_multi_init", c->multi_init) &&
            Bind(lib, "curl_multi_cleanup", c->multi_cleanup) &&
            Bind(lib, "curl_multi_add_handle", c->multi_add_handle) &&
            Bind(lib, "curl_multi_remove_handle", c->multi_remove_handle) &&
            Bind(lib, "curl_multi_perform", c->multi_perform) &&
            Bind(lib, "curl_multi_info_read", c->multi_info_read) &&
            Bind(lib, "curl_easy_init", c->easy_init) && Bind(lib, "curl_easy_cleanup", c->easy_cleanup) &&
            Bind(lib, "curl_easy_setopt", c->easy_setopt) &&
            Bind(lib, "curl_easy_getinfo", c->easy_getinfo) &&
            Bind(lib, "curl_easy_strerror", c->easy_strerror) &&
            Bind(lib, "curl_slist_append", c->slist_append) &&
            Bind(lib, "curl_slist_free_all", c->slist_free_all);
        if (!c->ok) {
            c->error = "libcurl lacks a function the game needs";
            return c;
        }
        c->global_init(CURL_GLOBAL_DEFAULT);
        return c;
    }();
    return *curl;
}

class CurlWebClient final : public WebClient {
public:
    CurlWebClient() = default;
    ~CurlWebClient() override {
        if (!multi_) return;
        const Curl& c = Library();
        for (auto& [easy, t] : transfers_) {
            c.multi_remove_handle(multi_, easy);
            c.slist_free_all(t->headers);
            c.easy_cleanup(easy);
        }
        c.multi_cleanup(multi_);
    }

    void Send(WebRequest request, Callback done) override {
        auto t = std::make_unique<Transfer>();
        t->request = std::move(request);
        t->done = std::move(done);
        const Curl& c = Library();
        if (!c.ok) {
            if (!libraryFailLogged_) Log::Error(c.error);
            libraryFailLogged_ = true;
            failedAtStart_.push_back({std::move(t->done), c.error});
            return;
        }
        if (!multi_) multi_ = c.multi_init();
        CURL* easy = c.easy_init();
        if (!easy || !multi_) {
            if (easy) c.easy_cleanup(easy);
            failedAtStart_.push_back({std::move(t->done), "could not start a request"});
            return;
        }
        const WebRequest& r = t->request;
        c.easy_setopt(easy, CURLOPT_URL, r.url.c_str());
        c.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        c.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        c.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        c.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        c.easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutSeconds * 1000.0f));
        c.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlWebClient::OnBody);
        c.easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
        for (const auto& [name, value] : r.headers)
            t->headers = c.slist_append(t->headers, (name + ": " + value).c_str());
        if (r.method == "POST") {
            // Unknown size makes libcurl send the body in chunks.
            c.easy_setopt(easy, CURLOPT_POST, 1L);
            c.easy_setopt(easy, CURLOPT_READFUNCTION, &CurlWebClient::OnUpload);
            c.easy_setopt(easy, CURLOPT_READDATA, t.get());
            t->headers = c.slist_append(t->headers, "Transfer-Encoding: chunked");
            // No "Expect: 100-continue": a server that never answers it would hold every post a second.
            t->headers = c.slist_append(t->headers, "Expect:");
        }
        c.easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
        c.easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
        if (c.multi_add_handle(multi_, easy) != CURLM_OK) {
            c.slist_free_all(t->headers);
            c.easy_cleanup(easy);
            failedAtStart_.push_back({std::move(t->done), "could not start a request"});
            return;
        }
        transfers_.emplace(easy, std::move(t));
    }

    void Pump() override {
        // Callbacks may start new requests; run them after the bookkeeping is done.
        std::vector<std::pair<Callback, WebResponse>> finished;
        for (auto& f : failedAtStart_) {
            WebResponse res;
            res.error = f.second;
            finished.emplace_back(std::move(f.first), std::move(res));
        }
        failedAtStart_.clear();
        if (!transfers_.empty()) {
            const Curl& c = Library();
            int running = 0;
            c.multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* msg = c.multi_info_read(multi_, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                CURL* easy = msg->easy_handle;
                auto it = transfers_.find(easy);
                if (it == transfers_.end()) continue;
                Transfer& t = *it->second;
                WebResponse res;
                if (t.tooLarge) {
                    res.error =
                        "response larger than " + std::to_string(t.request.maxResponseBytes) + " bytes";
                } else if (msg->data.result != CURLE_OK) {
                    res.error = t.errorText[0] ? t.errorText : c.easy_strerror(msg->data.result);
                } else {
                    long code = 0;
                    c.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
                    res.status = static_cast<int>(code);
                    res.body = std::move(t.body);
                }
                finished.emplace_back(std::move(t.done), std::move(res));
                c.multi_remove_handle(multi_, easy);
                c.slist_free_all(t.headers);
                c.easy_cleanup(easy);
                transfers_.erase(it);
            }
        }
        for (auto& [done, res] : finished) {
            if (!done) continue;
            try {
                done(res);
            } catch (const std::exception& e) {
                Log::Error(std::string("web request callback failed: ") + e.what());
            }
        }
    }

    std::size_t InFlight() const override { return transfers_.size() + failedAtStart_.size(); }

private:
    struct Transfer {
        WebRequest request;
        Callback done;
        std::string body;
        std::size_t uploaded = 0;
        bool tooLarge = false;
        curl_slist* headers = nullptr;
        char errorText[CURL_ERROR_SIZE] = {};
    };

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t n = size * count;
        if (t->body.size() + n > t->request.maxResponseBytes) {
            t->tooLarge = true;
            return 0; // ends the transfer
        }
        t->body.append(data, n);
        return n;
    }

    static size_t OnUpload(char* buffer, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t room = size * count;
        size_t left = t->request.body.size() - t->uploaded;
        size_t n = left < room ? left : room;
        t->request.body.copy(buffer, n, t->uploaded);
        t->uploaded += n;
        return n;
    }

    CURLM* multi_ = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers_;
    std::vector<std::pair<Callback, std::string>> failedAtStart_;
    bool libraryFailLogged_ = false;
};

} // namespace

std::unique_ptr<WebClient> MakeCurlWebClient() { return std::make_unique<CurlWebClient>(); }

} // namespace engine
