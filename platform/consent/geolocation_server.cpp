#include "platform/consent/geolocation_server.h"

#include <chrono>
#include <utility>

#include "engine/net/httplib_include.h"

namespace plat::consent {

struct GeolocationServer::State {
    httplib::Server server;
    int port = 0;
    std::mutex mutex;
    std::condition_variable changed;
    std::string reply = "US";
    bool fail = false;
    double delay = 0;
    double clock = 0;  // the engine's real time, as last told
    bool stopping = false;
};

GeolocationServer::GeolocationServer(eng::Engine& engine)
    : engine_(engine), state_(std::make_shared<State>()) {
    State* s = state_.get();
    s->clock = engine_.GetTime().realTime;
    s->server.Get("/country/", [this, s](const httplib::Request&, httplib::Response& res) {
        ++requests_;
        std::unique_lock lock(s->mutex);
        const double until = s->clock + s->delay;
        s->changed.wait(lock, [s, until] { return s->stopping || s->clock >= until; });
        if (s->stopping) {
            res.status = 503;
            return;
        }
        if (s->fail) {
            res.status = 500;
            res.set_content("error", "text/plain");
            return;
        }
        res.set_content(s->reply, "text/plain");
    });
    // One answer at a time is plenty for one game's lookups.
    s->server.new_task_queue = [] { return new httplib::ThreadPool(2); };
    s->port = s->server.bind_to_any_port("127.0.0.1");
    if (s->port <= 0) return;
    thread_ = std::thread([s] { s->server.listen_after_bind(); });
    // Stopping a server that has not begun to listen leaves it listening: wait for the start.
    for (int i = 0; i < 2000 && !s->server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

GeolocationServer::~GeolocationServer() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->changed.notify_all();
    state_->server.stop();
    if (thread_.joinable()) thread_.join();
}

std::string GeolocationServer::Host() const {
    return state_->port > 0 ? "http://127.0.0.1:" + std::to_string(state_->port) : std::string();
}

void GeolocationServer::Reply(std::string text) {
    std::lock_guard lock(state_->mutex);
    state_->reply = std::move(text);
    state_->fail = false;
}

void GeolocationServer::Fail() {
    std::lock_guard lock(state_->mutex);
    state_->fail = true;
}

void GeolocationServer::Delay(double seconds) {
    std::lock_guard lock(state_->mutex);
    state_->delay = seconds < 0 ? 0 : seconds;
}

void GeolocationServer::Animate(float, float) {
    {
        std::lock_guard lock(state_->mutex);
        state_->clock = engine_.GetTime().realTime;
    }
    state_->changed.notify_all();
}

}  // namespace plat::consent
