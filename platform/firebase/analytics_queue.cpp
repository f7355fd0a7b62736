/*
 * Moves analytics events from the thread that logs them to disk and then to a server, using one
 * writer thread. Record appends to pending_ and wakes Run, which commits pending events to the
 * store before it considers an upload, then reads the oldest rows back, posts them through
 * UploadBatch and deletes them once accepted. mutex_ guards the hand-over, the counters and the
 * statistics, while storeMutex_ guards the database work, so a slow commit does not block Record.
 * The destructor sets stop_, and Run leaves its loop only when pending_ is empty.
 */
#include "platform/firebase/analytics_queue.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/net/httplib_include.h"
#include "engine/net/url.h"

namespace plat {

namespace {

// Builds one entry of the upload body. The parameters become an object, so a repeated key keeps
// only its last value, unlike the stored form, which is a list. A float is widened to double:
// 0.01f is sent as 0.009999999776482582.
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
    nextUpload_ = Clock::now();
    writer_ = std::thread([this] { Run(); });
}

AnalyticsQueue::~AnalyticsQueue() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        // Abandon an upload under way: its events stay queued for the next run.
        if (activeClient_) activeClient_->stop();
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
}

void AnalyticsQueue::Record(QueuedEvent event) {
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(event));
        ++handedOver_;
    }
    wake_.notify_one();
}

// Waits for a count rather than for an empty pending_, so events recorded during the wait do not
// prolong it: with 12 handed over on entry, it returns once committedCount_ reaches 12.
void AnalyticsQueue::Flush() {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = handedOver_;
    wake_.notify_one();
    committed_.wait(lock, [&] { return committedCount_ >= target || stop_; });
}

void AnalyticsQueue::UploadNow() {
    {
        std::lock_guard lock(mutex_);
        uploadNow_ = true;
    }
    wake_.notify_one();
}

UploadStats AnalyticsQueue::Stats() const {
    std::lock_guard lock(mutex_);
    return stats_;
}

std::size_t AnalyticsQueue::QueuedCount() {
    // Must run before storeMutex_ is taken: the writer needs that lock to commit, so flushing
    // while holding it would deadlock.
    Flush();
    std::lock_guard lock(storeMutex_);
    return store_->Count();
}

std::vector<QueuedEvent> AnalyticsQueue::Snapshot(std::size_t limit) {
    Flush();
    std::lock_guard lock(storeMutex_);
    return store_->Oldest(limit);
}

void AnalyticsQueue::Run() {
    // The writer is the only thread that holds both locks, and never at once.
    bool stored = [&] {
        // Rows left by an earlier run count as stored, so they are uploaded without waiting for a
        // new event.
        std::lock_guard s(storeMutex_);
        return store_->Count() > 0;
    }();
    std::unique_lock lock(mutex_);
    for (;;) {
        const bool due = uploadEnabled_ && stored && (uploadNow_ || Clock::now() >= nextUpload_);
        // The conditions are tested again after each wake-up, which also covers spurious ones. The
        // timed wait serves the case where only the back-off holds an upload up; otherwise a
        // notification is needed to change anything.
        if (pending_.empty() && !stop_ && !due) {
            if (uploadEnabled_ && stored && !uploadNow_)
                wake_.wait_until(lock, nextUpload_);
            else
                wake_.wait(lock);
            continue;
        }
        if (!pending_.empty()) {
            batch_.swap(pending_);
            lock.unlock();
            bool ok;
            {
                std::lock_guard s(storeMutex_);
                ok = store_->Insert(batch_);
            }
            if (!ok)
                eng::Log::Error("Analytics: " + std::to_string(batch_.size()) +
                                " events could not be written to " + file_.string());
            lock.lock();
            // Counts the batch even if the insert failed, since Flush waits on this number and
            // would otherwise not return.
            committedCount_ += batch_.size();
            stored = stored || ok;
            batch_.clear();
            committed_.notify_all();
            continue;  // pick up what arrived meanwhile before uploading
        }
        if (stop_) return;
        uploadNow_ = false;
        std::vector<QueuedEvent> batch;
        lock.unlock();
        {
            std::lock_guard s(storeMutex_);
            batch = store_->Oldest(options_.batchSize);
        }
        lock.lock();
        if (batch.empty()) {
            // An empty read can mean no rows or a failed query. Clearing the flag makes Run sleep
            // until a later insert succeeds instead of spinning.
            stored = false;
            continue;
        }
        // The network call and the removal run unlocked, so recording never waits for them.
        uploading_ = true;
        lock.unlock();
        const bool accepted = UploadBatch(batch);
        std::size_t removed = 0;
        if (accepted) {
            std::vector<std::int64_t> ids;
            for (const auto& e : batch) ids.push_back(e.id);
            std::lock_guard s(storeMutex_);
            if (store_->Remove(ids)) removed = ids.size();
            stored = store_->Count() > 0;
        }
        lock.lock();
        uploading_ = false;
        ++stats_.attempts;
        if (accepted) {
            stats_.uploaded += removed;
            backoff_ = std::chrono::milliseconds(0);
            nextUpload_ = Clock::now();
        } else {
            ++stats_.failures;
            // The back-off doubles with each failure in a row: by default 1 s, 2 s, 4 s and so on
            // up to 256 s, then 300 s, because maxBackoff cuts off the doubling to 512 s.
            backoff_ = backoff_.count() == 0 ? options_.firstBackoff
                                             : std::min(backoff_ * 2, options_.maxBackoff);
            nextUpload_ = Clock::now() + backoff_;
        }
    }
}

bool AnalyticsQueue::UploadBatch(const std::vector<QueuedEvent>& batch) {
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (const auto& e : batch) events.push_back(EventJson(e));
    const nlohmann::ordered_json body = {{"installation", store_->InstallationId()},
                                         {"events", std::move(events)}};
    httplib::Client client(origin_);
    {
        std::lock_guard lock(mutex_);
        // Tested under the lock the destructor takes: either the stop is seen here, or the
        // destructor finds activeClient_ set and can interrupt the request.
        if (stop_) return false;
        activeClient_ = &client;
    }
    // httplib takes whole seconds and the remaining microseconds: 2500 ms becomes 2 and 500000.
    // The limit applies to connecting, reading and writing separately, not to the request as a
    // whole.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(options_.timeout);
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(options_.timeout - seconds);
    client.set_connection_timeout(seconds.count(), micros.count());
    client.set_read_timeout(seconds.count(), micros.count());
    client.set_write_timeout(seconds.count(), micros.count());
    auto result = client.Post(path_, body.dump(), "application/json");
    {
        std::lock_guard lock(mutex_);
        activeClient_ = nullptr;
    }
    std::string error;
    if (!result) {
        error = "upload failed: " + httplib::to_string(result.error());
    } else if (result->status < 200 || result->status >= 300) {
        error = "upload refused with status " + std::to_string(result->status);
    }
    std::lock_guard lock(mutex_);
    stats_.lastError = error;
    return error.empty();
}

}  // namespace plat
