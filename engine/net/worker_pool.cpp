/*
 * Runs posted jobs on threads created on demand. One mutex guards the queue, the counters and the
 * closed flag, and is released while a job or a cancel callback runs, so either may call back into
 * the pool.
 */
#include "engine/net/worker_pool.h"

#include <algorithm>

namespace eng {

WorkerPool::WorkerPool(std::size_t maxThreads)
    : maxThreads_(std::max<std::size_t>(1, maxThreads)) {}

WorkerPool::~WorkerPool() {
    Close();
    for (std::thread& t : threads_) t.join();
}

void WorkerPool::Post(Job job) {
    {
        std::lock_guard lock(mutex_);
        if (!closed_) {
            queue_.push_back(std::move(job));
            // A thread is added only when the idle ones cannot cover the queue: one idle thread
            // and two queued jobs start another, if the bound allows.
            if (waiting_ < queue_.size() && threads_.size() < maxThreads_)
                threads_.emplace_back([this] { Work(); });
            wake_.notify_one();
            return;
        }
    }
    if (job.cancelled) job.cancelled();
}

void WorkerPool::Close() {
    // The queue is swapped out under the lock so the cancel callbacks can run without it.
    std::deque<Job> dropped;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        dropped.swap(queue_);
    }
    wake_.notify_all();
    idle_.notify_all();
    for (Job& job : dropped)
        if (job.cancelled) job.cancelled();
}

bool WorkerPool::WaitIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, limit, [this] { return running_ == 0 && queue_.empty(); });
}

std::size_t WorkerPool::Threads() const {
    std::lock_guard lock(mutex_);
    return threads_.size();
}

void WorkerPool::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++waiting_;
        wake_.wait(lock, [this] { return closed_ || !queue_.empty(); });
        --waiting_;
        // Closing empties the queue, so a woken thread with nothing to take must leave.
        if (queue_.empty()) return;  // closed
        Job job = std::move(queue_.front());
        queue_.pop_front();
        ++running_;
        lock.unlock();
        job.run();
        job = {};  // what the job holds goes before the pool may be torn down
        lock.lock();
        --running_;
        if (running_ == 0 && queue_.empty()) idle_.notify_all();
    }
}

}  // namespace eng
