// The browser's back-end for WebRequest: emscripten's fetch (the page's XMLHttpRequest),
// asynchronous on the main thread. Its callbacks fill the shared state between frames and
// WebRequests hands the result over at the end of a frame, as with the native worker.
// Where there is no XMLHttpRequest (the runner under node) a request fails at once.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/net/utf8.h"
#include "engine/net/web_shared.h"

namespace eng {

namespace {

using SharedPtr = std::shared_ptr<WebRequest::Shared>;

void Done(WebRequest::Shared& s, WebResult result, std::string error) {
    s.result = result;
    s.error = std::move(error);
    Publish(s);
}

void Finish(emscripten_fetch_t* fetch, bool ok) {
    auto* keep = static_cast<SharedPtr*>(fetch->userData);
    WebRequest::Shared& s = **keep;
    s.code = fetch->status;
    const std::size_t cap = s.options.maxBodyBytes;
    if (s.abort.Aborted()) {
        Done(s, WebResult::ConnectionError, "cancelled");
    } else if (!ok && fetch->status == 0) {
        Done(s, WebResult::ConnectionError,
             fetch->statusText[0] ? fetch->statusText : "connection failed or timed out");
    } else if (fetch->numBytes > cap) {
        Done(s, WebResult::DataError, "body larger than " + std::to_string(cap) + " bytes");
    } else {
        s.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        if (fetch->status >= 400) {
            Done(s, WebResult::ProtocolError, "HTTP " + std::to_string(fetch->status));
        } else if (!IsUtf8Text(s.body)) {
            s.body.clear();
            Done(s, WebResult::DataError, "body is not UTF-8 text");
        } else {
            Done(s, WebResult::Success, {});
        }
    }
    emscripten_fetch_close(fetch);
    delete keep;
}

}  // namespace

void Publish(WebRequest::Shared& s) {
    s.finished.store(true, std::memory_order_release);
}

void StartFetch(const SharedPtr& shared) {
    const bool canFetch = EM_ASM_INT({ return typeof XMLHttpRequest != 'undefined' ? 1 : 0; });
    if (!canFetch) return Done(*shared, WebResult::ConnectionError, "no network here");
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // The browser has one time-out for the whole exchange: connect plus read.
    attr.timeoutMSecs = static_cast<unsigned>(
        (shared->options.connectTimeoutSeconds + shared->options.readTimeoutSeconds) * 1000);
    attr.userData = new SharedPtr(shared);
    attr.onsuccess = [](emscripten_fetch_t* f) { Finish(f, true); };
    attr.onerror = [](emscripten_fetch_t* f) { Finish(f, false); };
    const std::string url = shared->url.Origin() + shared->url.path;
    emscripten_fetch(&attr, url.c_str());
}

}  // namespace eng
