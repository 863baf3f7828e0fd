/*
 * Sends web requests through libcurl's multi interface, without a thread of its own. Send prepares
 * a transfer and hands it over; each Pump moves the transfers on, collects the finished ones and
 * runs their callbacks. Requests that fail to start wait for Pump too, so a callback never runs
 * inside Send. Nothing is locked, so both have to be called from the same thread.
 */
#include <map>

#include "engine/core/Log.h"
#include "engine/platform/CurlLibrary.h"
#include "engine/platform/WebClient.h"

namespace engine {
namespace {

class CurlWebClient final : public WebClient {
public:
    CurlWebClient() = default;
    // Requests still under way are dropped without a callback. libcurl wants each handle taken out
    // of the multi handle before it is cleaned up, and the multi handle closed last.
    ~CurlWebClient() override {
        if (!multi_) return;
        const CurlLibrary& c = *curl_;
        for (auto& [easy, t] : transfers_) {
            c.MultiRemoveHandle(multi_, easy);
            c.SlistFreeAll(t->headers);
            c.EasyCleanup(easy);
        }
        c.MultiCleanup(multi_);
    }

    void Send(WebRequest request, Callback done) override {
        // On the heap because libcurl is given pointers into it, which must stay valid when
        // ownership moves into transfers_.
        auto t = std::make_unique<Transfer>();
        t->request = std::move(request);
        t->done = std::move(done);
        if (!curl_) curl_ = CurlLibrary::Get();
        if (!curl_) {
            // Get has logged it, once a process.
            failedAtStart_.push_back({std::move(t->done), CurlLibrary::Failure()});
            return;
        }
        const CurlLibrary& c = *curl_;
        if (!multi_) multi_ = c.MultiInit();
        CURL* easy = c.EasyInit();
        if (!easy || !multi_) {
            if (easy) c.EasyCleanup(easy);
            failedAtStart_.push_back({std::move(t->done), "could not start a request"});
            return;
        }
        const WebRequest& r = t->request;
        c.EasySetopt(easy, CURLOPT_URL, r.url.c_str());
        // Keeps libcurl from using signals for its timeouts, which does not go well with other
        // threads.
        c.EasySetopt(easy, CURLOPT_NOSIGNAL, 1L);
        c.EasySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        c.EasySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        c.EasySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // 2.5 seconds become 2500; libcurl takes 0 as no time limit.
        c.EasySetopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutSeconds * 1000.0f));
        c.EasySetopt(easy, CURLOPT_WRITEFUNCTION, &CurlWebClient::OnBody);
        c.EasySetopt(easy, CURLOPT_WRITEDATA, t.get());
        for (const auto& [name, value] : r.headers)
            t->headers = c.SlistAppend(t->headers, (name + ": " + value).c_str());
        if (r.method == "POST") {
            // Unknown size makes libcurl send the body in chunks.
            c.EasySetopt(easy, CURLOPT_POST, 1L);
            c.EasySetopt(easy, CURLOPT_READFUNCTION, &CurlWebClient::OnUpload);
            c.EasySetopt(easy, CURLOPT_READDATA, t.get());
            t->headers = c.SlistAppend(t->headers, "Transfer-Encoding: chunked");
            // No "Expect: 100-continue": a server that never answers it would hold every post a second.
            t->headers = c.SlistAppend(t->headers, "Expect:");
        }
        // libcurl does not copy the list, so it stays in the transfer until the handle is done
        // with it.
        c.EasySetopt(easy, CURLOPT_HTTPHEADER, t->headers);
        c.EasySetopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
        if (c.MultiAddHandle(multi_, easy) != CURLM_OK) {
            c.SlistFreeAll(t->headers);
            c.EasyCleanup(easy);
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
            const CurlLibrary& c = *curl_;
            int running = 0;
            c.MultiPerform(multi_, &running);
            int left = 0;
            while (CURLMsg* msg = c.MultiInfoRead(multi_, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                CURL* easy = msg->easy_handle;
                auto it = transfers_.find(easy);
                if (it == transfers_.end()) continue;
                Transfer& t = *it->second;
                WebResponse res;
                // Checked first: when OnBody stops a transfer, libcurl reports only a general
                // write error, which would hide the real reason.
                if (t.tooLarge) {
                    res.error =
                        "response larger than " + std::to_string(t.request.maxResponseBytes) + " bytes";
                } else if (msg->data.result != CURLE_OK) {
                    // libcurl does not fill the buffer for every failure, so an empty one falls
                    // back to the general text.
                    res.error = t.errorText[0] ? t.errorText : c.EasyStrerror(msg->data.result);
                } else {
                    // An HTTP error is still a completed transfer: a 404 reaches the callback as
                    // status 404 with its body and no error text.
                    long code = 0;
                    c.EasyGetinfo(easy, CURLINFO_RESPONSE_CODE, &code);
                    res.status = static_cast<int>(code);
                    res.body = std::move(t.body);
                }
                // All that is needed from msg has been read by now, since it is no longer valid
                // once its handle is removed.
                finished.emplace_back(std::move(t.done), std::move(res));
                c.MultiRemoveHandle(multi_, easy);
                c.SlistFreeAll(t.headers);
                c.EasyCleanup(easy);
                transfers_.erase(it);
            }
        }
        for (auto& [done, res] : finished) {
            if (!done) continue;
            // One callback that throws must not keep the others from running.
            try {
                done(res);
            } catch (const std::exception& e) {
                Log::Error(std::string("web request callback failed: ") + e.what());
            }
        }
    }

    // Counts failed starts that Pump has yet to report, so waiting for zero means going on
    // pumping.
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

    // Any return other than n makes libcurl abort. With a limit of 1000 and 900 bytes held, 100
    // more are accepted but 200 end the transfer.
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

    // Called until it returns 0, which ends the upload. A body of 20,000 bytes with room for
    // 16,384 goes out as 16,384, then 3,616, then 0.
    static size_t OnUpload(char* buffer, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t room = size * count;
        size_t left = t->request.body.size() - t->uploaded;
        size_t n = left < room ? left : room;
        t->request.body.copy(buffer, n, t->uploaded);
        t->uploaded += n;
        return n;
    }

    const CurlLibrary* curl_ = nullptr;
    CURLM* multi_ = nullptr;
    // Keyed by the curl handle, which is how a finished message names its transfer.
    std::map<CURL*, std::unique_ptr<Transfer>> transfers_;
    std::vector<std::pair<Callback, std::string>> failedAtStart_;
};

} // namespace

std::unique_ptr<WebClient> MakeCurlWebClient() { return std::make_unique<CurlWebClient>(); }

} // namespace engine
