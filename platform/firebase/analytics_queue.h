#pragma once
// AnalyticsQueue: real local analytics behind the Firebase Analytics stand-in. Every event
// the game logs is handed here with its timestamp and session. Two threads do the rest:
//   - the writer commits what was handed over to the durable store (AnalyticsStore) at once,
//     so an event is in the file within kCommitInterval whatever the network does;
//   - the uploader, with an endpoint, sends the oldest events in batches as JSON over HTTP
//     and removes them only after the server accepted the batch (a 2xx answer). A refused,
//     failed or timed-out batch is kept and retried after a back-off that doubles up to a
//     ceiling; a 429 or 503 with Retry-After waits what the server asks, within the ceiling.
// Delivery is at least once: a batch whose answer was lost is sent again, and every event
// carries an id ("uid": installation and event id) that a collector deduplicates on. While
// the server cannot be reached the queue keeps at most `limits` (by count and by bytes);
// past that the oldest events are dropped, and the next batch reports how many.
//
//   auto queue = AnalyticsQueue::Open(dir / "analytics.sqlite", {.endpoint = url}, error);
//   analytics.AttachQueue(std::move(queue));
//
// The body of an upload (docs/analytics-upload.md):
//   {"installation": "...", "dropped": 0, "events": [{"id": 7, "uid": "<installation>-7",
//     "name": "app_open", "timestamp_ms": ..., "session": ..., "params": {...}}, ...]}
// Destroying the queue commits everything handed over first; an upload under way is
// abandoned at once (its events stay queued), even one a hung server holds open.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http_abort.h"
#include "platform/firebase/analytics_store.h"

namespace plat {

struct UploadOptions {
    std::string endpoint;  // empty: keep events locally only
    std::size_t batchSize = 50;
    std::chrono::milliseconds timeout{5000};
    std::chrono::milliseconds firstBackoff{1000};
    std::chrono::milliseconds maxBackoff{5 * 60 * 1000};
    QueueLimits limits;
    eng::Durability durability = eng::Durability::PowerSafe;
};

struct UploadStats {
    int attempts = 0;
    int failures = 0;
    std::size_t uploaded = 0;   // events the server accepted
    std::uint64_t dropped = 0;  // events dropped for the limits since the queue was opened
    std::chrono::milliseconds lastWait{0};  // the wait chosen after the last failure
    std::string lastError;
};

class AnalyticsQueue {
  public:
    // The longest an event handed over waits before it is committed, as long as the disk
    // syncs in well under half of it (a commit under way, then the one that takes it).
    static constexpr std::chrono::milliseconds kCommitInterval{50};

    // Null with `error` set when the store cannot be made. A malformed endpoint is reported
    // once (`error`, and the log) and the queue keeps events locally.
    static std::unique_ptr<AnalyticsQueue> Open(const std::filesystem::path& file,
                                                UploadOptions options, std::string& error);
    ~AnalyticsQueue();
    AnalyticsQueue(const AnalyticsQueue&) = delete;
    AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

    // Main thread: hands one event over; never touches the disk.
    void Record(QueuedEvent event);

    // Blocks until everything handed over is committed (tests and the runner's print).
    void Flush();
    // Tries an upload now, whatever the back-off says.
    void UploadNow();
    bool Uploading() const { return uploading_; }
    UploadStats Stats() const;
    std::size_t QueuedCount();
    std::vector<QueuedEvent> Snapshot(std::size_t limit = 1000);
    const std::filesystem::path& File() const { return file_; }
    std::string InstallationId() const;

  private:
    struct Outcome {
        bool accepted = false;
        std::optional<std::chrono::milliseconds> retryAfter;
    };

    AnalyticsQueue(std::filesystem::path file, std::unique_ptr<AnalyticsStore> store,
                   UploadOptions options);
    void Write();
    void Upload();
    Outcome UploadBatch(const std::vector<QueuedEvent>& batch, std::uint64_t drops);

    using Clock = std::chrono::steady_clock;
    const std::filesystem::path file_;
    const UploadOptions options_;
    bool uploadEnabled_ = false;
    std::string origin_, path_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;        // the writer: events handed over, or stop
    std::condition_variable uploadWake_;  // the uploader: events committed, now, or stop
    std::condition_variable committed_;
    std::condition_variable uploaderDone_;
    std::vector<QueuedEvent> pending_;  // handed over, not yet committed
    std::uint64_t handedOver_ = 0, committedCount_ = 0;
    std::uint64_t commits_ = 0;  // batches committed, so the uploader knows new ones came
    bool stored_ = false;        // the store may hold events to upload
    bool stop_ = false;
    bool uploadNow_ = false;
    bool uploaderRunning_ = false;
    std::atomic<bool> uploading_{false};
    Clock::time_point nextUpload_;
    std::chrono::milliseconds backoff_{0};
    UploadStats stats_;

    // The store has a lock of its own, held only for a commit, a read or a removal, never
    // across the network: a commit waits at most for one of those.
    mutable std::mutex storeMutex_;
    std::unique_ptr<AnalyticsStore> store_;
    eng::HttpAbort abort_;
    std::thread writer_, uploader_;
};

}  // namespace plat
