#pragma once
// WebRequests: the engine service behind WebRequest::Get. Requests run on a small pool of
// worker threads that the service owns (at most kWorkers at once; the rest wait their turn),
// and their results reach the requests at the end of a frame. At teardown, requests still
// running are aborted and marked failed, and the workers are joined: no thread outlives the
// engine, and none is waited for longer than it takes to close its connection.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/net/web_request.h"
#include "engine/net/worker_pool.h"

namespace eng {

class WebRequests : public EngineSystem {
  public:
    static constexpr std::size_t kWorkers = 4;

    explicit WebRequests(std::size_t workers = kWorkers);
    ~WebRequests() override;
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    std::shared_ptr<WebRequest> Start(std::string url, const WebRequestOptions& options);
    std::size_t InFlight() const { return running_.size(); }

    // Waits, at most `limit`, until every request whose URL starts with `prefix` has its
    // result, then hands the finished results to their requests. For local stand-ins of web
    // services that answer at a set frame, from their own end of frame: the answer reaches
    // the game on that frame whatever the load, and whichever of the two ends its frame first.
    bool AwaitFinished(std::string_view prefix, std::chrono::milliseconds limit);

    // Hands every finished result to its request.
    void EndOfFrame() override;

    struct Completion;  // what the workers signal when a result is ready

  private:
    struct Running {
        std::shared_ptr<WebRequest> request;
        std::shared_ptr<WebRequest::Shared> shared;
    };
    std::vector<Running> running_;
    std::shared_ptr<Completion> completion_;
    WorkerPool pool_;  // last: joined before the rest goes
};

}  // namespace eng
