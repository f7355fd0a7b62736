#include "engine/net/http_abort.h"

#include <csignal>

#include "engine/net/httplib_include.h"

namespace eng {

bool HttpAbort::Begin(httplib::Client& client) {
    // The system's cpp-httplib writes without MSG_NOSIGNAL: a peer that resets the connection
    // mid-request would end the whole process with SIGPIPE instead of failing the request.
    static std::once_flag ignoreBrokenPipe;
    std::call_once(ignoreBrokenPipe, [] { std::signal(SIGPIPE, SIG_IGN); });
    std::lock_guard lock(mutex_);
    if (aborted_) return false;
    client_ = &client;
    return true;
}

void HttpAbort::End() {
    std::lock_guard lock(mutex_);
    client_ = nullptr;
}

void HttpAbort::Abort() {
    std::lock_guard lock(mutex_);
    aborted_ = true;
    // Shuts the socket down under the client's own lock; the call then fails at once.
    if (client_) client_->stop();
}

bool HttpAbort::Aborted() const {
    std::lock_guard lock(mutex_);
    return aborted_;
}

}  // namespace eng
