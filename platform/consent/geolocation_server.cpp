#include "platform/consent/geolocation_server.h"

#include <chrono>
#include <utility>
#include <vector>

#include "engine/net/httplib_include.h"
#include "platform/consent/geolocation.h"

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
    std::vector<double> due;  // requests in the handler, by the engine time they answer at
    int answered = 0;         // answers written since the engine last looked
};

GeolocationServer::GeolocationServer(eng::Engine& engine)
    : engine_(engine), state_(std::make_shared<State>()) {
    State* s = state_.get();
    s->clock = engine_.GetTime().realTime;
    s->server.Get("/country/", [this, s](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(s->mutex);
        ++requests_;
        const double until = s->clock + s->delay;
        s->due.push_back(until);
        s->changed.wait(lock, [s, until] { return s->stopping || s->clock >= until; });
        std::erase(s->due, until);
        ++s->answered;
        s->changed.notify_all();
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

void GeolocationServer::EndOfFrame() {
    State* s = state_.get();
    std::unique_lock lock(s->mutex);
    s->clock = engine_.GetTime().realTime;
    s->changed.notify_all();
    // The game's frames run faster than the wall clock: a reply that is due is written before
    // the frame ends, and the client gets a moment to read it, so a script sees it on the
    // same frame whatever the machine's load.
    const auto dueNow = [s] {
        for (double d : s->due)
            if (d <= s->clock) return true;
        return false;
    };
    // A lookup was sent here but has not arrived yet: it will, within moments (waited for
    // once per lookup, so one that never arrives costs one short wait).
    const auto* geo = engine_.Find<Geolocation>();
    const int sent = geo && geo->OverrideHost() == Host() ? geo->LookupsStarted() : 0;
    if (requests_.load() < sent && waited_ < sent) {
        waited_ = sent;
        s->changed.wait_for(lock, std::chrono::milliseconds(500),
                            [&] { return s->stopping || requests_.load() >= sent; });
    }
    s->changed.wait_for(lock, std::chrono::seconds(2), [&] { return s->stopping || !dueNow(); });
    if (s->answered == 0) return;
    s->answered = 0;
    lock.unlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

}  // namespace plat::consent
