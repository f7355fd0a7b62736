#pragma once
// WorkerPool: a few threads that run posted jobs in order of arrival. Threads start as jobs
// need them, up to the bound, and the destructor joins every one of them, so no job ever
// outlives its owner. Jobs that have not started by then are dropped (their owner is told by
// Cancelled). A job must end on its own within its own time-outs, or be aborted by its
// owner before the pool goes (see HttpAbort).
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

class WorkerPool {
  public:
    struct Job {
        std::function<void()> run;
        std::function<void()> cancelled;  // the job was dropped before it started; may be empty
    };

    explicit WorkerPool(std::size_t maxThreads);
    ~WorkerPool();  // drops what has not started, then joins
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Post(Job job);
    // Drops the jobs not yet started (calling their `cancelled`), and lets no new one start.
    void Close();
    // Waits at most `limit` for every job to end; true when none is left.
    bool WaitIdle(std::chrono::milliseconds limit);
    std::size_t Threads() const;

  private:
    void Work();

    const std::size_t maxThreads_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> queue_;
    std::vector<std::thread> threads_;
    std::size_t waiting_ = 0;  // threads with nothing to do
    std::size_t running_ = 0;  // jobs under way
    bool closed_ = false;
};

}  // namespace eng
