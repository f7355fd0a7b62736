// Without threads (the browser build) the batch is queued from the caller itself: the same
// callbacks reach the engine's queue in the same order, for the same next frame.
#include "engine/core/engine.h"
#include "platform/adsim/event_thread.h"

namespace plat::adsim {

EventThread::~EventThread() = default;

void EventThread::Deliver(std::vector<std::function<void()>>& batch) {
    for (auto& fn : batch) engine_.Post(std::move(fn));
    batch.clear();
}

void EventThread::Run() {}

}  // namespace plat::adsim
