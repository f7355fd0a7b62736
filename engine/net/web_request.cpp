/*
 * Ties the request handle that game code polls to the shared state that a fetch fills. Start
 * creates both, queues the fetch and records the pair in running_; EndOfFrame later moves finished
 * results into the handles and drops the pairs. Handles are written only on the thread that calls
 * EndOfFrame or the destructor, so they need no lock of their own.
 */
#include "engine/net/web_request.h"

#include <algorithm>
#include <cmath>

#include "engine/net/web_requests.h"
#include "engine/net/web_shared.h"

namespace eng {

namespace {

// NaN, infinity, zero and negative values all give the fallback, so the later conversion to an
// integer time-out gets a finite number.
double Sane(double seconds, double fallback) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : fallback;
}

}  // namespace

const char* WebResultName(WebResult r) {
    switch (r) {
        case WebResult::InProgress:
            return "InProgress";
        case WebResult::Success:
            return "Success";
        case WebResult::ConnectionError:
            return "ConnectionError";
        case WebResult::ProtocolError:
            return "ProtocolError";
        case WebResult::DataError:
            return "DataError";
    }
    return "?";
}

std::shared_ptr<WebRequest> WebRequest::Get(Engine& engine, std::string url,
                                            double timeoutSeconds) {
    WebRequestOptions options;
    options.readTimeoutSeconds = Sane(timeoutSeconds, options.readTimeoutSeconds);
    // A short limit also shortens the connect phase: 3 seconds gives 3 for both, while 20 gives 20
    // for reading and leaves 5 for connecting.
    options.connectTimeoutSeconds =
        std::min(options.connectTimeoutSeconds, options.readTimeoutSeconds);
    return Get(engine, std::move(url), options);
}

std::shared_ptr<WebRequest> WebRequest::Get(Engine& engine, std::string url,
                                            const WebRequestOptions& options) {
    return engine.Get<WebRequests>().Start(std::move(url), options);
}

void WebRequest::Finish(WebResult result, long code, std::string text, std::string error) {
    result_ = result;
    code_ = code;
    text_ = std::move(text);
    error_ = std::move(error);
}

WebRequests::WebRequests(std::size_t workers)
    : completion_(std::make_shared<Completion>()), pool_(workers) {}

std::shared_ptr<WebRequest> WebRequests::Start(std::string url, const WebRequestOptions& options) {
    auto request = std::make_shared<WebRequest>(url);
    auto shared = std::make_shared<WebRequest::Shared>();
    shared->options = options;
    shared->options.connectTimeoutSeconds = Sane(options.connectTimeoutSeconds, 5);
    shared->options.readTimeoutSeconds = Sane(options.readTimeoutSeconds, 10);
    shared->completion = completion_;
    std::string error;
    if (auto parsed = ParseUrl(url, &error)) {
        shared->url = std::move(*parsed);
#ifdef __EMSCRIPTEN__
        StartFetch(shared);
#else
        // Both callbacks hold the shared state by value, so it lives until the job is gone even if
        // the running_ entry goes first. They never touch the request handle.
        pool_.Post({[shared] { Fetch(*shared); },
                    [shared] {
                        shared->result = WebResult::ConnectionError;
                        shared->error = "engine shut down before the request started";
                        Publish(*shared);
                    }});
#endif
    } else {
        // Refused before any connection; reported on the next frame like any other result.
        shared->result = WebResult::ConnectionError;
        shared->error = "invalid URL: " + error;
        Publish(*shared);
    }
    // Recorded even when the result is already published, as for a refused URL, because EndOfFrame
    // looks nowhere else for results to deliver.
    running_.push_back({request, std::move(shared)});
    return request;
}

bool WebRequests::AwaitFinished(std::string_view prefix, std::chrono::milliseconds limit) {
    bool all;
    {
        std::unique_lock lock(completion_->mutex);
        // The test runs with the completion mutex held and again after each wake-up. With no
        // request matching the prefix it is true at once, without waiting.
        all = completion_->finished.wait_for(lock, limit, [&] {
            for (const Running& r : running_) {
                if (r.request->Url().starts_with(prefix) &&
                    !r.shared->finished.load(std::memory_order_acquire))
                    return false;
            }
            return true;
        });
    }
    // Runs after the lock is released, and after a time-out too, so requests that did finish are
    // delivered even when the answer is false.
    EndOfFrame();
    return all;
}

void WebRequests::EndOfFrame() {
    // An unfinished request stays for a later frame. Erasing a pair releases only this service's
    // references; the caller's handle keeps its result.
    std::erase_if(running_, [](Running& r) {
        if (!r.shared->finished.load(std::memory_order_acquire)) return false;
        WebRequest::Shared& s = *r.shared;  // the worker is past its last write
        r.request->Finish(s.result, s.code, std::move(s.body), std::move(s.error));
        return true;
    });
}

WebRequests::~WebRequests() {
    // Closing first keeps queued fetches from starting, so the loop below has only those already
    // under way to abort.
    pool_.Close();
    // A stop that lands before a connection opens finds nothing to close: repeated until
    // every worker is out of its call.
    do {
        for (Running& r : running_) r.shared->abort.Abort();
    } while (!pool_.WaitIdle(std::chrono::milliseconds(5)));
    // Whatever is still listed is marked failed, including a fetch that finished but was not yet
    // handed over, so no poller is left waiting on InProgress.
    for (Running& r : running_) {
        r.request->Finish(WebResult::ConnectionError, 0, {},
                          "engine shut down before the request ended");
    }
}

}  // namespace eng
