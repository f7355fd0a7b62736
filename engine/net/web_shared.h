#pragma once
// What a worker and the main thread share for one request. The worker fills the result
// fields, then sets `finished` (release) and signals `completion`; the main thread reads
// them only after seeing it.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "engine/net/http_abort.h"
#include "engine/net/url.h"
#include "engine/net/web_request.h"
#include "engine/net/web_requests.h"

namespace eng {

struct WebRequests::Completion {
    std::mutex mutex;
    std::condition_variable finished;
};

struct WebRequest::Shared {
    eng::Url url;
    WebRequestOptions options;
    HttpAbort abort;
    std::atomic<bool> finished{false};
    WebResult result = WebResult::InProgress;
    long code = 0;
    std::string body, error;
    std::shared_ptr<WebRequests::Completion> completion;
};

// Runs on the worker thread: performs the GET and fills `s`.
void Fetch(WebRequest::Shared& s);
// Publishes the result filled in so far (any thread, once).
void Publish(WebRequest::Shared& s);
// The browser's asynchronous GET (no threads there): fills `s` from the page's event loop.
void StartFetch(const std::shared_ptr<WebRequest::Shared>& s);

}  // namespace eng
