#pragma once
// What a worker and the main thread share for one request. The worker fills the result
// fields, then sets `finished` (release); the main thread reads them only after seeing it.
#include <atomic>
#include <memory>
#include <string>

#include "engine/net/url.h"
#include "engine/net/web_request.h"

namespace eng {

struct WebRequest::Shared {
    eng::Url url;
    WebRequestOptions options;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
    WebResult result = WebResult::InProgress;
    long code = 0;
    std::string body, error;
};

// Runs on the worker thread: performs the GET and fills `s`.
void Fetch(WebRequest::Shared& s);
// The browser's asynchronous GET (no threads there): fills `s` from the page's event loop.
void StartFetch(const std::shared_ptr<WebRequest::Shared>& s);

}  // namespace eng
