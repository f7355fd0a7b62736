// The browser build makes no blocking HTTP calls (emscripten's fetch is asynchronous), so
// there is never a client to stop: only the aborted flag is kept.
#include "engine/net/http_abort.h"

namespace eng {

bool HttpAbort::Begin(httplib::Client& client) {
    client_ = &client;
    return !aborted_;
}

void HttpAbort::End() {
    client_ = nullptr;
}

void HttpAbort::Abort() {
    aborted_ = true;
}

bool HttpAbort::Aborted() const {
    return aborted_;
}

}  // namespace eng
