#pragma once
// EventThread: raises a simulated SDK's callbacks from a thread of its own, as a real SDK
// does. It only hands them to the engine's callback queue (Engine::Post), which runs them on
// the main thread at the start of the next frame. Deliver() waits until the whole batch is
// queued, so the order and the frame of delivery stay deterministic.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {
class Engine;
}

namespace plat::adsim {

class EventThread {
  public:
    explicit EventThread(eng::Engine& engine) : engine_(engine) {}
    ~EventThread();
    EventThread(const EventThread&) = delete;
    EventThread& operator=(const EventThread&) = delete;

    // Queues every callback of `batch` (which is left empty) from the worker thread.
    void Deliver(std::vector<std::function<void()>>& batch);

  private:
    void Run();

    eng::Engine& engine_;
    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<std::function<void()>>* batch_ = nullptr;
    bool stop_ = false;
};

}  // namespace plat::adsim
