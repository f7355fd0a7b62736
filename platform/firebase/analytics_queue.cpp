/*
 * Carries events from the calling thread to the store and on to the collector, with a writer
 * thread and, when the endpoint parses, an uploader thread. Record fills pending_, Write swaps
 * that out and inserts it, and Upload reads the oldest rows back, posts them through UploadBatch
 * and removes them once accepted. mutex_ guards the hand-over state and the statistics,
 * storeMutex_ the store; no path here holds both at once, so there is no lock order to keep. The
 * destructor ends the uploader first, then the writer.
 */
#include "platform/firebase/analytics_queue.h"
#include "platform/firebase/upload_format.h"

#include <algorithm>
#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/net/httplib_include.h"
#include "engine/net/url.h"

namespace plat {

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
    if (!options_.endpoint.empty()) {
        std::string why;
        if (auto url = eng::ParseUrl(options_.endpoint, &why)) {
            uploadEnabled_ = true;
            origin_ = url->Origin();
            path_ = url->path;
        } else {
            // Reported once; the events stay queued for a later run with a good endpoint.
            stats_.lastError = "the analytics endpoint is not a usable http(s) URL: " + why;
            eng::Log::Error("Analytics: " + stats_.lastError + "; events are kept locally");
        }
    }
    // Rows left by an earlier run, or a drop count not yet reported, are enough to make the first
    // upload due at once. The threads start last because they use the fields set above.
    stored_ = store_->Count() > 0 || store_->UnreportedDrops() > 0;
    nextUpload_ = Clock::now();
    writer_ = std::thread([this] { Write(); });
    if (uploadEnabled_) {
        // Set before the thread exists, so the destructor cannot read false while the uploader is
        // still starting.
        uploaderRunning_ = true;
        uploader_ = std::thread([this] { Upload(); });
    }
}

AnalyticsQueue::~AnalyticsQueue() {
    std::unique_lock lock(mutex_);
    stop_ = true;
    wake_.notify_all();
    uploadWake_.notify_all();
    // An upload under way is abandoned (its events stay queued). A stop that lands before its
    // connection opens finds nothing to close, so it is repeated until the uploader is out.
    while (uploaderRunning_) {
        // The uploader needs mutex_ to leave UploadBatch and its loop, so it is released for the
        // abort and again by the wait.
        lock.unlock();
        abort_.Abort();
        lock.lock();
        uploaderDone_.wait_for(lock, std::chrono::milliseconds(5),
                               [this] { return !uploaderRunning_; });
    }
    lock.unlock();
    if (uploader_.joinable()) uploader_.join();
    if (writer_.joinable()) writer_.join();  // it commits everything handed over first
}

void AnalyticsQueue::Record(QueuedEvent event) {
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(event));
        ++handedOver_;
    }
    wake_.notify_one();
}

void AnalyticsQueue::Flush() {
    std::unique_lock lock(mutex_);
    // Fixed at entry, so events recorded during the wait do not prolong it: with 12 handed over
    // and 10 committed, it returns once the count reaches 12.
    const std::uint64_t target = handedOver_;
    committed_.wait(lock, [&] { return committedCount_ >= target; });
}

void AnalyticsQueue::UploadNow() {
    {
        std::lock_guard lock(mutex_);
        uploadNow_ = true;
    }
    uploadWake_.notify_one();
}

UploadStats AnalyticsQueue::Stats() const {
    std::lock_guard lock(mutex_);
    return stats_;
}

std::size_t AnalyticsQueue::QueuedCount() {
    Flush();
    std::lock_guard lock(storeMutex_);
    return store_->Count();
}

std::vector<QueuedEvent> AnalyticsQueue::Snapshot(std::size_t limit) {
    Flush();
    std::lock_guard lock(storeMutex_);
    return store_->Oldest(limit);
}

std::string AnalyticsQueue::InstallationId() const {
    std::lock_guard lock(storeMutex_);
    return store_->InstallationId();
}

void AnalyticsQueue::Write() {
    std::vector<QueuedEvent> batch;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return !pending_.empty() || stop_; });
        if (pending_.empty()) return;  // stopped, with everything committed
        // The swap leaves pending_ empty for new events, so Record waits for this exchange and not
        // for the disk. batch is cleared at the end of the round because it becomes the next
        // pending_.
        batch.swap(pending_);
        lock.unlock();
        bool ok;
        std::uint64_t dropped;
        {
            std::lock_guard s(storeMutex_);
            ok = store_->Insert(batch);
            dropped = store_->DroppedSinceOpen();
        }
        if (!ok)
            eng::Log::Error("Analytics: " + std::to_string(batch.size()) +
                            " events could not be written to " + file_.string());
        lock.lock();
        // Counted even after a failed insert: Flush waits for this number and would otherwise
        // block for good.
        committedCount_ += batch.size();
        stats_.dropped = dropped;
        if (ok) {
            stored_ = true;
            ++commits_;
        }
        batch.clear();
        committed_.notify_all();
        uploadWake_.notify_one();
    }
}

void AnalyticsQueue::Upload() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        // An UploadNow with nothing stored stays pending: the loop then waits without a deadline,
        // and the next successful commit makes the upload due whatever nextUpload_ says.
        const bool due = stored_ && (uploadNow_ || Clock::now() >= nextUpload_);
        if (!due) {
            if (stored_ && !uploadNow_)
                uploadWake_.wait_until(lock, nextUpload_);
            else
                uploadWake_.wait(lock);
            continue;
        }
        uploadNow_ = false;
        // Taken before the store is read. A commit that lands between that read and the relock
        // changes commits_, so stored_ stays true and the new rows are looked at in the next
        // round.
        const std::uint64_t commitsSeen = commits_;
        lock.unlock();
        std::vector<QueuedEvent> batch;
        std::uint64_t drops;
        {
            std::lock_guard s(storeMutex_);
            batch = store_->Oldest(options_.batchSize);
            drops = store_->UnreportedDrops();
        }
        lock.lock();
        // An empty batch with drops still goes out, as a body with no events, so that the count
        // gets reported.
        if (batch.empty() && drops == 0) {
            if (commits_ == commitsSeen) stored_ = false;  // nothing came in meanwhile
            continue;
        }
        // The network call and the removal run without the queue's lock, and the store's lock
        // is never held across the network: recording and committing go on meanwhile.
        uploading_ = true;
        lock.unlock();
        const Outcome outcome = UploadBatch(batch, drops);
        std::size_t removed = 0;
        if (outcome.accepted) {
            std::vector<std::int64_t> ids;
            ids.reserve(batch.size());
            for (const auto& e : batch) ids.push_back(e.id);
            std::lock_guard s(storeMutex_);
            // If the removal fails, removed stays 0 and the rows remain, so the same events are
            // sent again under the same ids.
            if (store_->Remove(ids, drops)) removed = ids.size();
        }
        lock.lock();
        uploading_ = false;
        ++stats_.attempts;
        if (outcome.accepted) {
            stats_.uploaded += removed;
            backoff_ = std::chrono::milliseconds(0);
            // Due at once, so a backlog goes out batch after batch without a pause.
            nextUpload_ = Clock::now();
        } else {
            ++stats_.failures;
            // With the defaults the waits run 1 s, 2 s, 4 s and so on to 256 s, then stay at 300 s
            // because 512 s is over the ceiling. One accepted batch resets them.
            backoff_ = backoff_.count() == 0 ? options_.firstBackoff
                                             : std::min(backoff_ * 2, options_.maxBackoff);
            // The server's wait replaces the back-off for this round only; backoff_ has doubled
            // all the same. A requested 10 minutes becomes 5 with the default ceiling.
            stats_.lastWait =
                outcome.retryAfter ? std::min(*outcome.retryAfter, options_.maxBackoff) : backoff_;
            nextUpload_ = Clock::now() + stats_.lastWait;
        }
    }
    uploaderRunning_ = false;
    uploaderDone_.notify_all();
}

// Runs on the uploader thread and must be called with neither lock held: InstallationId takes
// storeMutex_ and the end takes mutex_.
AnalyticsQueue::Outcome AnalyticsQueue::UploadBatch(const std::vector<QueuedEvent>& batch,
                                                    std::uint64_t drops) {
    const std::string installation = InstallationId();
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (const auto& e : batch) events.push_back(EventJson(e, installation));
    const nlohmann::ordered_json body = {
        {"installation", installation}, {"dropped", drops}, {"events", std::move(events)}};
    Outcome outcome;
    std::string error;
    try {
        httplib::Client client(origin_);
        // The client takes whole seconds plus microseconds: 2500 ms becomes 2 s and 500000 us. The
        // limit applies to connecting, reading and writing separately.
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(options_.timeout);
        const auto micros =
            std::chrono::duration_cast<std::chrono::microseconds>(options_.timeout - seconds);
        client.set_connection_timeout(seconds.count(), micros.count());
        client.set_read_timeout(seconds.count(), micros.count());
        client.set_write_timeout(seconds.count(), micros.count());
        if (!abort_.Begin(client)) return outcome;  // shutting down
        // Created only after Begin succeeded and declared after client, so End runs before the
        // client is destroyed, also when Post throws.
        struct Detach {
            eng::HttpAbort& abort;
            ~Detach() { abort.End(); }
        } detach{abort_};
        auto result = client.Post(path_, body.dump(), "application/json");
        if (!result) {
            error = "upload failed: " + httplib::to_string(result.error());
        } else if (result->status < 200 || result->status >= 300) {
            error = "upload refused with status " + std::to_string(result->status);
            outcome.retryAfter = RetryAfter(
                result->status,
                result->has_header("Retry-After") ? result->get_header_value("Retry-After") : "");
        }
    } catch (const std::exception& e) {
        error = std::string("upload failed: ") + e.what();
    }
    // The error text decides the outcome, so a new failure path has to set it or the batch will be
    // removed as delivered.
    outcome.accepted = error.empty();
    std::lock_guard lock(mutex_);
    stats_.lastError = error;
    return outcome;
}

}  // namespace plat
