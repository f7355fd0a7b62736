// The browser's analytics queue (no threads there): an event is committed to the store as
// it is handed over, and uploads go through emscripten's fetch from the page's event loop,
// with the native queue's rules: batches of the oldest events, removal only after a 2xx,
// a back-off that doubles up to its ceiling, and an upload under way abandoned at close.
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/net/url.h"
#include "platform/firebase/analytics_queue.h"

namespace plat {

namespace {

nlohmann::ordered_json EventJson(const QueuedEvent& e) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [k, v] : e.event.params) {
        if (auto* i = std::get_if<int>(&v))
            params[k] = *i;
        else if (auto* f = std::get_if<float>(&v))
            params[k] = static_cast<double>(*f);
        else if (auto* b = std::get_if<bool>(&v))
            params[k] = *b;
        else if (auto* s = std::get_if<std::string>(&v))
            params[k] = *s;
        else
            params[k] = eng::ToString(v);
    }
    return {{"id", e.id},
            {"name", e.event.name},
            {"timestamp_ms", e.timeMs},
            {"session", e.session},
            {"params", std::move(params)}};
}

// What a queue has under way in the page; a callback that finds its queue gone does nothing.
struct Pending {
    std::string body;
    std::vector<std::int64_t> ids;
    emscripten_fetch_t* fetch = nullptr;
    long timer = 0;
};
std::map<const AnalyticsQueue*, Pending>& Live() {
    static std::map<const AnalyticsQueue*, Pending> live;
    return live;
}

bool PageCanFetch() {
    return EM_ASM_INT({ return typeof XMLHttpRequest != 'undefined' ? 1 : 0; }) != 0;
}

}  // namespace

std::unique_ptr<AnalyticsQueue> AnalyticsQueue::Open(const std::filesystem::path& file,
                                                     UploadOptions options, std::string& error) {
    auto store = AnalyticsStore::Open(file, error);
    if (!store) {
        eng::Log::Error("Analytics: " + error);
        return nullptr;
    }
    return std::unique_ptr<AnalyticsQueue>(
        new AnalyticsQueue(file, std::move(store), std::move(options)));
}

AnalyticsQueue::AnalyticsQueue(std::filesystem::path file, std::unique_ptr<AnalyticsStore> store,
                               UploadOptions options)
    : file_(std::move(file)), options_(std::move(options)), store_(std::move(store)) {
    Live()[this];
    if (!options_.endpoint.empty()) {
        std::string why;
        if (auto url = eng::ParseUrl(options_.endpoint, &why)) {
            uploadEnabled_ = PageCanFetch();
            origin_ = url->Origin();
            path_ = url->path;
            if (!uploadEnabled_) stats_.lastError = "no network here; events are kept locally";
        } else {
            stats_.lastError = "the analytics endpoint is not a usable http(s) URL: " + why;
            eng::Log::Error("Analytics: " + stats_.lastError + "; events are kept locally");
        }
    }
    nextUpload_ = Clock::now();
    Run();
}

AnalyticsQueue::~AnalyticsQueue() {
    stop_ = true;
    auto it = Live().find(this);
    if (it != Live().end()) {
        // Abandoned: the events stay queued for the next run.
        if (it->second.fetch) emscripten_fetch_close(it->second.fetch);
        if (it->second.timer) emscripten_clear_timeout(it->second.timer);
        Live().erase(it);
    }
}

void AnalyticsQueue::Record(QueuedEvent event) {
    ++handedOver_;
    std::vector<QueuedEvent> one{std::move(event)};
    if (!store_->Insert(one))
        eng::Log::Error("Analytics: 1 event could not be written to " + file_.string());
    ++committedCount_;
    Run();
}

void AnalyticsQueue::Flush() {}

void AnalyticsQueue::UploadNow() {
    uploadNow_ = true;
    Run();
}

UploadStats AnalyticsQueue::Stats() const {
    return stats_;
}

std::size_t AnalyticsQueue::QueuedCount() {
    return store_->Count();
}

std::vector<QueuedEvent> AnalyticsQueue::Snapshot(std::size_t limit) {
    return store_->Oldest(limit);
}

// Starts the next upload when one is due, or sets a timer for when it will be.
void AnalyticsQueue::Run() {
    auto it = Live().find(this);
    if (stop_ || !uploadEnabled_ || uploading_ || it == Live().end()) return;
    Pending& p = it->second;
    if (store_->Count() == 0) return;
    const auto now = Clock::now();
    if (!uploadNow_ && now < nextUpload_) {
        if (!p.timer) {
            const double ms =
                std::chrono::duration<double, std::milli>(nextUpload_ - now).count() + 1;
            p.timer = emscripten_set_timeout(
                [](void* self) {
                    auto* q = static_cast<AnalyticsQueue*>(self);
                    if (auto found = Live().find(q); found != Live().end()) {
                        found->second.timer = 0;
                        q->Run();
                    }
                },
                ms, this);
        }
        return;
    }
    uploadNow_ = false;
    const auto batch = store_->Oldest(options_.batchSize);
    if (batch.empty()) return;
    UploadBatch(batch);
}

// Sends one batch; the outcome arrives later, in the fetch's callbacks.
bool AnalyticsQueue::UploadBatch(const std::vector<QueuedEvent>& batch) {
    Pending& p = Live()[this];
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    p.ids.clear();
    for (const auto& e : batch) {
        events.push_back(EventJson(e));
        p.ids.push_back(e.id);
    }
    p.body = nlohmann::ordered_json{{"installation", store_->InstallationId()},
                                    {"events", std::move(events)}}
                 .dump();
    uploading_ = true;

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "POST");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    static const char* const headers[] = {"Content-Type", "application/json", nullptr};
    attr.requestHeaders = headers;
    attr.requestData = p.body.data();
    attr.requestDataSize = p.body.size();
    attr.timeoutMSecs = static_cast<unsigned>(options_.timeout.count());
    attr.userData = this;
    const auto done = [](emscripten_fetch_t* fetch) {
        auto* q = static_cast<AnalyticsQueue*>(fetch->userData);
        const unsigned short status = fetch->status;
        const std::string statusText = fetch->statusText;
        emscripten_fetch_close(fetch);
        auto it = Live().find(q);
        if (it == Live().end()) return;  // the queue closed meanwhile
        it->second.fetch = nullptr;
        q->uploading_ = false;
        ++q->stats_.attempts;
        const bool accepted = status >= 200 && status < 300;
        if (accepted) {
            std::size_t removed = 0;
            if (q->store_->Remove(it->second.ids)) removed = it->second.ids.size();
            q->stats_.uploaded += removed;
            q->stats_.lastError.clear();
            q->backoff_ = std::chrono::milliseconds(0);
            q->nextUpload_ = Clock::now();
        } else {
            q->stats_.lastError =
                status == 0 ? "upload failed: " + (statusText.empty() ? "no answer" : statusText)
                            : "upload refused with status " + std::to_string(status);
            ++q->stats_.failures;
            q->backoff_ = q->backoff_.count() == 0
                              ? q->options_.firstBackoff
                              : std::min(q->backoff_ * 2, q->options_.maxBackoff);
            q->nextUpload_ = Clock::now() + q->backoff_;
        }
        q->Run();
    };
    attr.onsuccess = done;
    attr.onerror = done;
    const std::string url = origin_ + path_;
    p.fetch = emscripten_fetch(&attr, url.c_str());
    return true;
}

}  // namespace plat
