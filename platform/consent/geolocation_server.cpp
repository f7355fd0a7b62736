#include "platform/consent/geolocation_server.h"

#include <chrono>
#include <utility>
#include <vector>

#include "engine/net/httplib_include.h"
#include "engine/net/web_requests.h"
#include "platform/consent/geolocation.h"

namespace plat::consent {

namespace {
// Safety bounds only: each wait ends as soon as the other side has done its part.
constexpr auto kArrivalLimit = std::chrono::milliseconds(500);
constexpr auto kAnswerLimit = std::chrono::seconds(2);
}  // namespace

struct GeolocationServer::State {
    httplib::Server server;
    int port = 0;
    std::mutex mutex;
    std::condition_variable changed;
    std::string reply = "US";
    int status = 200;
    double delay = 0;
    double clock = 0;  // the engine's real time, as last told
    bool stopping = false;
    bool listenEnded = false;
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
        s->changed.notify_all();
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
        res.status = s->status;
        if (s->status >= 300 && s->status < 400) res.set_header("Location", "/elsewhere/");
        res.set_content(s->status == 500 ? std::string("error") : s->reply, "text/plain");
    });
    // One answer at a time is plenty for one game's lookups.
    s->server.new_task_queue = [] { return new httplib::ThreadPool(2); };
    s->port = s->server.bind_to_any_port("127.0.0.1");
    if (s->port <= 0) return;
    // The socket listens from here on: a lookup sent now waits in the backlog until the thread
    // takes it, so nothing needs to wait for the thread to start.
    thread_ = std::thread([s] {
        s->server.listen_after_bind();
        std::lock_guard lock(s->mutex);
        s->listenEnded = true;
        s->changed.notify_all();
    });
}

GeolocationServer::~GeolocationServer() {
    State* s = state_.get();
    std::unique_lock lock(s->mutex);
    s->stopping = true;
    s->changed.notify_all();
    // A stop that comes before the thread has begun to listen is not seen: repeated until the
    // thread is out.
    while (thread_.joinable() && !s->listenEnded) {
        lock.unlock();
        s->server.stop();
        lock.lock();
        s->changed.wait_for(lock, std::chrono::milliseconds(5), [s] { return s->listenEnded; });
    }
    lock.unlock();
    if (thread_.joinable()) thread_.join();
}

std::string GeolocationServer::Host() const {
    return state_->port > 0 ? "http://127.0.0.1:" + std::to_string(state_->port) : std::string();
}

void GeolocationServer::Reply(std::string text) {
    std::lock_guard lock(state_->mutex);
    state_->reply = std::move(text);
    state_->status = 200;
}

void GeolocationServer::Fail() {
    Status(500);
}

void GeolocationServer::Status(int code) {
    std::lock_guard lock(state_->mutex);
    state_->status = code;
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
    // The game's frames run faster than the wall clock, so each side waits for the other
    // instead: a lookup sent is taken in, a reply that is due is written, and the client has
    // its result before the frame ends. A script then sees the answer on the same frame
    // whatever the machine's load.
    const auto dueNow = [s] {
        for (double d : s->due)
            if (d <= s->clock) return true;
        return false;
    };
    const auto* geo = engine_.Find<Geolocation>();
    const int sent = geo && geo->OverrideHost() == Host() ? geo->LookupsStarted() : 0;
    if (requests_.load() < sent && waited_ < sent) {
        waited_ = sent;  // once per lookup, so one that never arrives costs one bounded wait
        s->changed.wait_for(lock, kArrivalLimit,
                            [&] { return s->stopping || requests_.load() >= sent; });
    }
    s->changed.wait_for(lock, kAnswerLimit, [&] { return s->stopping || !dueNow(); });
    if (s->answered == 0) return;
    s->answered = 0;
    lock.unlock();
    if (auto* requests = engine_.Find<eng::WebRequests>())
        requests->AwaitFinished(Host() + "/", kAnswerLimit);
}

}  // namespace plat::consent
