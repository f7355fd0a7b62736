// The browser's analytics queue (no threads there): an event is committed to the store as
// it is handed over, and uploads go through emscripten's fetch from the page's event loop,
// with the native queue's rules: batches of the oldest events with the count of dropped
// ones, removal only after a 2xx, a back-off that doubles up to its ceiling, a 429 or 503's
// Retry-After within it, and an upload under way abandoned at close.
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/net/url.h"
#include "platform/firebase/analytics_queue.h"
#include "platform/firebase/upload_format.h"

namespace plat {

namespace {

// Returns the value of the named response header, or an empty string when it is absent. It reads
// from the fetch, so it has to run before emscripten_fetch_close.
std::string Header(emscripten_fetch_t* fetch, const char* name) {
    const std::size_t size = emscripten_fetch_get_response_headers_length(fetch);
    if (size == 0) return {};
    // One byte more than the reported length, for the terminating null.
    std::string text(size + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
    std::string result;
    char** pairs = emscripten_fetch_unpack_response_headers(text.c_str());
    // The unpacked array alternates name and value and ends with a null, hence the step of two.
    // Header names compare without regard to case.
    for (char** p = pairs; p && p[0]; p += 2) {
        if (strcasecmp(p[0], name) == 0 && p[1]) result = p[1];
    }
    if (pairs) emscripten_fetch_free_unpacked_response_headers(pairs);
    return result;
}

// What a queue has under way in the page; a callback that finds its queue gone does nothing.
struct Pending {
    // The request points into this string, so it must stay unchanged until the fetch ends. Map
    // nodes do not move, so other queues coming and going leave it in place.
    std::string body;
    // What the request under way contains; the callback removes exactly these ids and this drop
    // count, even if the store has changed since.
    std::vector<std::int64_t> ids;
    std::uint64_t drops = 0;
    emscripten_fetch_t* fetch = nullptr;
    long timer = 0;
};
// Keyed by the queue's address and outliving the queues, so a late callback can look its pointer
// up before using it.
std::map<const AnalyticsQueue*, Pending>& Live() {
    static std::map<const AnalyticsQueue*, Pending> live;
    return live;
}

bool PageCanFetch() {
    // typeof gives 'undefined' for a missing global, where naming it directly would throw.
    return EM_ASM_INT({ return typeof XMLHttpRequest != 'undefined' ? 1 : 0; }) != 0;
}

}  // namespace

std::unique_ptr<AnalyticsQueue> AnalyticsQueue::Open(const std::filesystem::path& file,
                                                     UploadOptions options, std::string& error) {
    auto store = AnalyticsStore::Open(file, error, {options.limits, options.durability});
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
    // The entry must exist before the Upload() below, which returns at once for a queue that is
    // not listed.
    Live()[this];
    if (!options_.endpoint.empty()) {
        std::string why;
        if (auto url = eng::ParseUrl(options_.endpoint, &why)) {
            // The runner under node has no XMLHttpRequest: the events are kept locally.
            uploadEnabled_ = PageCanFetch();
            origin_ = url->Origin();
            path_ = url->path;
            if (!uploadEnabled_) stats_.lastError = "no network here; events are kept locally";
        } else {
            stats_.lastError = "the analytics endpoint is not a usable http(s) URL: " + why;
            eng::Log::Error("Analytics: " + stats_.lastError + "; events are kept locally");
        }
    }
    stored_ = store_->Count() > 0 || store_->UnreportedDrops() > 0;
    nextUpload_ = Clock::now();
    // Last, because it may start a request straight away for events left by an earlier run.
    Upload();
}

AnalyticsQueue::~AnalyticsQueue() {
    // Set first, so an Upload() reached while the fetch is being closed returns without starting
    // another.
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
    // The event is committed, or its failure logged, before this returns; the upload is only
    // started here and completes in a later callback.
    ++handedOver_;
    pending_.push_back(std::move(event));
    Write();
    Upload();
}

// Nothing to wait for: Record writes before it returns.
void AnalyticsQueue::Flush() {}

void AnalyticsQueue::UploadNow() {
    // If a request is already under way, the flag stays set and the Upload() at the end of its
    // callback acts on it, skipping the back-off.
    uploadNow_ = true;
    Upload();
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

std::string AnalyticsQueue::InstallationId() const {
    return store_->InstallationId();
}

// Commits what was handed over, at once.
void AnalyticsQueue::Write() {
    if (pending_.empty()) return;
    const bool ok = store_->Insert(pending_);
    if (!ok)
        eng::Log::Error("Analytics: " + std::to_string(pending_.size()) +
                        " events could not be written to " + file_.string());
    committedCount_ += pending_.size();
    stats_.dropped = store_->DroppedSinceOpen();
    if (ok) {
        stored_ = true;
        ++commits_;
    }
    pending_.clear();
}

// Starts the next upload when one is due, or sets a timer for when it will be.
void AnalyticsQueue::Upload() {
    auto it = Live().find(this);
    // The uploading_ test allows one request at a time, which is what lets a single Pending entry
    // hold the body and ids.
    if (stop_ || !uploadEnabled_ || uploading_ || !stored_ || it == Live().end()) return;
    Pending& p = it->second;
    const auto now = Clock::now();
    if (!uploadNow_ && now < nextUpload_) {
        // One timer is enough: if it fires before the upload is due, Upload() simply arms another
        // for the time left.
        if (!p.timer) {
            // The extra millisecond makes the timer land just after nextUpload_: 999.4 ms left
            // gives 1000.4, so the callback finds the upload due.
            const double ms =
                std::chrono::duration<double, std::milli>(nextUpload_ - now).count() + 1;
            p.timer = emscripten_set_timeout(
                [](void* self) {
                    auto* q = static_cast<AnalyticsQueue*>(self);
                    if (auto found = Live().find(q); found != Live().end()) {
                        // Cleared before Upload(), which would otherwise take the fired timer for
                        // a live one and not arm a new one.
                        found->second.timer = 0;
                        q->Upload();
                    }
                },
                ms, this);
        }
        return;
    }
    uploadNow_ = false;
    const auto batch = store_->Oldest(options_.batchSize);
    const std::uint64_t drops = store_->UnreportedDrops();
    if (batch.empty() && drops == 0) {
        // No commit can slip in between the read and this line on a single thread, so the native
        // queue's check of commits_ is not needed.
        stored_ = false;
        return;
    }
    UploadBatch(batch, drops);
}

// Sends one batch; the outcome arrives later, in the fetch's callback.
AnalyticsQueue::Outcome AnalyticsQueue::UploadBatch(const std::vector<QueuedEvent>& batch,
                                                    std::uint64_t drops) {
    Pending& p = Live()[this];
    const std::string installation = InstallationId();
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    p.ids.clear();
    for (const auto& e : batch) {
        events.push_back(EventJson(e, installation));
        p.ids.push_back(e.id);
    }
    p.drops = drops;
    p.body =
        nlohmann::ordered_json{
            {"installation", installation}, {"dropped", drops}, {"events", std::move(events)}}
            .dump();
    // Set before the fetch starts; from here until the callback clears it, events recorded are
    // only stored.
    uploading_ = true;

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "POST");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // Static, so the pointers stay valid after this function returns; the list of name and value
    // pairs ends with a null.
    static const char* const headers[] = {"Content-Type", "application/json", nullptr};
    attr.requestHeaders = headers;
    attr.requestData = p.body.data();
    attr.requestDataSize = p.body.size();
    attr.timeoutMSecs = static_cast<unsigned>(options_.timeout.count());
    attr.userData = this;
    // Captures nothing, so that it converts to the plain function pointer the fetch takes; the
    // queue travels in userData.
    const auto done = [](emscripten_fetch_t* fetch) {
        auto* q = static_cast<AnalyticsQueue*>(fetch->userData);
        // Everything needed is copied out first, because closing the fetch frees it.
        const int status = fetch->status;
        const std::string statusText = fetch->statusText;
        const std::string retryAfter = Header(fetch, "Retry-After");
        emscripten_fetch_close(fetch);
        // Up to here q is only an address to look up; it may be dereferenced once the entry is
        // found.
        auto it = Live().find(q);
        if (it == Live().end()) return;  // the queue closed meanwhile
        Pending& p = it->second;
        p.fetch = nullptr;
        q->uploading_ = false;
        ++q->stats_.attempts;
        if (status >= 200 && status < 300) {
            // A failed removal leaves the rows in the store, to be sent again, and they are not
            // counted as uploaded.
            if (q->store_->Remove(p.ids, p.drops)) q->stats_.uploaded += p.ids.size();
            q->stats_.lastError.clear();
            q->backoff_ = std::chrono::milliseconds(0);
            q->nextUpload_ = Clock::now();
        } else {
            // Status 0 means that no HTTP answer came, so the status text is reported instead.
            q->stats_.lastError =
                status == 0 ? "upload failed: " + (statusText.empty() ? "no answer" : statusText)
                            : "upload refused with status " + std::to_string(status);
            ++q->stats_.failures;
            // Starts at firstBackoff and doubles up to maxBackoff: 1 s, 2 s, 4 s and so on to 300
            // s with the defaults.
            q->backoff_ = q->backoff_.count() == 0
                              ? q->options_.firstBackoff
                              : std::min(q->backoff_ * 2, q->options_.maxBackoff);
            const auto asked = RetryAfter(status, retryAfter);
            q->stats_.lastWait = asked ? std::min(*asked, q->options_.maxBackoff) : q->backoff_;
            q->nextUpload_ = Clock::now() + q->stats_.lastWait;
        }
        // Sends the next batch at once after a success, or sets the timer after a failure.
        q->Upload();
    };
    // One handler serves both, since it judges by the status and not by which of the two was
    // called.
    attr.onsuccess = done;
    attr.onerror = done;
    const std::string url = origin_ + path_;
    p.fetch = emscripten_fetch(&attr, url.c_str());
    // Nothing is known yet; Upload() ignores this value.
    return {};
}

}  // namespace plat
