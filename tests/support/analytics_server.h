#pragma once
// An analytics server on 127.0.0.1 (a free port) for the upload tests: each request takes the
// next answer of its script (then 200 for good), after an optional delay, and the bodies it
// answered 200 in time are kept.
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/httplib_include.h"

namespace test_support {

class AnalyticsServer {
  public:
    struct Answer {
        int status = 200;
        std::chrono::milliseconds delay{0};
    };
    explicit AnalyticsServer(std::vector<Answer> script) : script_(std::move(script)) {
        server_.Post("/v1/events", [this](const httplib::Request& req, httplib::Response& res) {
            Answer a;
            {
                std::lock_guard lock(mutex_);
                if (calls_ < script_.size()) a = script_[calls_];
                ++calls_;
            }
            std::this_thread::sleep_for(a.delay);
            res.status = a.status;
            std::lock_guard lock(mutex_);
            if (a.status == 200 && a.delay == std::chrono::milliseconds(0))
                accepted_.push_back(nlohmann::json::parse(req.body));
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~AnalyticsServer() {
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/v1/events"; }
    std::size_t Calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    // Bodies answered 200 in time.
    std::vector<nlohmann::json> Accepted() {
        std::lock_guard lock(mutex_);
        return accepted_;
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::vector<Answer> script_;
    std::size_t calls_ = 0;
    std::vector<nlohmann::json> accepted_;
};

}  // namespace test_support
