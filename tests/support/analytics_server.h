#pragma once
// An analytics server on 127.0.0.1 (a free port) for the upload tests. Each request takes
// the next answer of its script (then 200 for good), or of a chooser function: a status,
// optionally after a delay, with a Retry-After, or a reset (the connection is cut in the
// middle of the answer). The bodies it answered 2xx without delay are kept, counted as
// accepted before the answer is written, as a collector that stored them would.
#include <chrono>
#include <functional>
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
        Answer(int status = 200, std::chrono::milliseconds delay = {}, std::string retryAfter = {},
               bool reset = false)
            : status(status), delay(delay), retryAfter(std::move(retryAfter)), reset(reset) {}
        int status;
        std::chrono::milliseconds delay;
        std::string retryAfter;  // sent when not empty
        bool reset;              // headers, then the connection is cut
    };
    using Chooser = std::function<Answer(std::size_t call)>;

    explicit AnalyticsServer(std::vector<Answer> script)
        : choose_([script = std::move(script)](std::size_t call) {
              return call < script.size() ? script[call] : Answer{};
          }) {
        server_.Post("/v1/events", [this](const httplib::Request& req, httplib::Response& res) {
            Answer a;
            {
                std::lock_guard lock(mutex_);
                a = choose_(calls_++);
            }
            std::this_thread::sleep_for(a.delay);
            if (a.reset) {
                res.set_content_provider(
                    1000, "application/json",
                    [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
                return;
            }
            res.status = a.status;
            if (!a.retryAfter.empty()) res.set_header("Retry-After", a.retryAfter);
            if (a.status >= 200 && a.status < 300 && a.delay == std::chrono::milliseconds(0)) {
                std::lock_guard lock(mutex_);
                accepted_.push_back(nlohmann::json::parse(req.body));
            }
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
    // Bodies answered 2xx in time.
    std::vector<nlohmann::json> Accepted() {
        std::lock_guard lock(mutex_);
        return accepted_;
    }
    // From the next request on, answers come from `choose`.
    void Choose(Chooser choose) {
        std::lock_guard lock(mutex_);
        choose_ = std::move(choose);
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    Chooser choose_;
    std::size_t calls_ = 0;
    std::vector<nlohmann::json> accepted_;
};

}  // namespace test_support
