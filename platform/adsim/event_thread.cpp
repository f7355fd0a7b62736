/*
 * Passes a batch to the worker thread and blocks the caller until the worker has posted it. batch_
 * is the hand-over slot, guarded by the mutex: non-null means work is waiting, null means it is
 * done.
 */
#include "platform/adsim/event_thread.h"

#include "engine/core/engine.h"

namespace plat::adsim {

EventThread::~EventThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
}

void EventThread::Deliver(std::vector<std::function<void()>>& batch) {
    if (batch.empty()) return;
    // Started on first use: a network that never reports anything costs no thread.
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    std::unique_lock lock(mutex_);
    batch_ = &batch;
    wake_.notify_one();
    // Waiting releases the mutex, which the worker needs before it can read the batch.
    done_.wait(lock, [this] { return batch_ == nullptr; });
    batch.clear();
}

void EventThread::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || batch_ != nullptr; });
        if (batch_) {
            for (auto& fn : *batch_) engine_.Post(std::move(fn));
            batch_ = nullptr;
            done_.notify_one();
        }
        if (stop_) return;
    }
}

}  // namespace plat::adsim
