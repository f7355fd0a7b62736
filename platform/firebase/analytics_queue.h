#pragma once
// AnalyticsQueue: real local analytics behind the Firebase Analytics stand-in. Every event
// the game logs is handed here with its timestamp and session; a writer thread commits it
// to the durable store (AnalyticsStore), so recording costs the frame only a hand-over.
// With an upload endpoint, the writer sends the oldest events in batches as JSON over HTTP
// and removes them only after the server accepted the batch (a 2xx answer); a refused or
// timed-out batch is kept and retried after a back-off that doubles up to a ceiling.
//
//   auto queue = AnalyticsQueue::Open(dir / "analytics.sqlite", {.endpoint = url});
//   analytics.AttachQueue(queue.get());
//
// The body of an upload:
//   {"installation": "...", "events": [{"id": 7, "name": "app_open", "timestamp_ms": ...,
//     "session": ..., "params": {"value": 0.01, ...}}, ...]}
// An event keeps its id across retries, so a server that saw a batch before can tell.
// Destroying the queue commits everything handed over first; an upload under way is
// abandoned (its events stay queued).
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

#include "platform/firebase/analytics_store.h"

namespace httplib {
class Client;
}

namespace plat {

struct UploadOptions {
    std::string endpoint;  // empty: keep events locally only
    std::size_t batchSize = 50;
    std::chrono::milliseconds timeout{5000};
    std::chrono::milliseconds firstBackoff{1000};
    std::chrono::milliseconds maxBackoff{5 * 60 * 1000};
};

struct UploadStats {
    int attempts = 0;
    int failures = 0;
    std::size_t uploaded = 0;  // events the server accepted
    std::string lastError;
};

class AnalyticsQueue {
  public:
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

  private:
    AnalyticsQueue(std::filesystem::path file, std::unique_ptr<AnalyticsStore> store,
                   UploadOptions options);
    void Run();
    // One batch: true when the server accepted it.
    bool UploadBatch(const std::vector<QueuedEvent>& batch);

    using Clock = std::chrono::steady_clock;
    const std::filesystem::path file_;
    const UploadOptions options_;
    bool uploadEnabled_ = false;
    std::string origin_, path_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable committed_;
    std::vector<QueuedEvent> pending_;  // handed over, not yet committed
    std::vector<QueuedEvent> batch_;    // the writer's copy while it commits
    std::uint64_t handedOver_ = 0, committedCount_ = 0;
    bool stop_ = false;
    bool uploadNow_ = false;
    std::atomic<bool> uploading_{false};
    Clock::time_point nextUpload_;
    std::chrono::milliseconds backoff_{0};
    UploadStats stats_;

    // The store has a lock of its own, so a commit never holds up Record.
    std::mutex storeMutex_;
    std::unique_ptr<AnalyticsStore> store_;
    httplib::Client* activeClient_ = nullptr;  // the upload under way (mutex_)
    std::thread writer_;
};

}  // namespace plat
