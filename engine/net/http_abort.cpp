#include "engine/net/http_abort.h"

#include "engine/net/httplib_include.h"

namespace eng {

bool HttpAbort::Begin(httplib::Client& client) {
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
