#pragma once
// WebRequests: the engine service behind WebRequest::Get. It owns the worker threads, hands
// finished results to their requests at the end of each frame, and at engine teardown
// marks requests still running as failed and lets their workers end on their own.
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/net/web_request.h"

namespace eng {

class WebRequests : public EngineSystem {
  public:
    WebRequests() = default;
    ~WebRequests() override;
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    std::shared_ptr<WebRequest> Start(std::string url, const WebRequestOptions& options);
    std::size_t InFlight() const { return running_.size(); }

    void EndOfFrame() override;

  private:
    struct Running {
        std::shared_ptr<WebRequest> request;
        std::shared_ptr<WebRequest::Shared> shared;
        std::thread worker;  // not joinable for a URL refused up front
    };
    std::vector<Running> running_;
};

}  // namespace eng
