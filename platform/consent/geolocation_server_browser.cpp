// The browser build has no local HTTP server to stand in for the geolocation service: no
// port is bound (Host() is empty), so the runner's `sdk region` words say so, and the
// region check goes where the page or the scene points it.
#include <utility>

#include "platform/consent/geolocation_server.h"

namespace plat::consent {

struct GeolocationServer::State {
    std::string reply = "US";
    int status = 200;
    double delay = 0;
};

GeolocationServer::GeolocationServer(eng::Engine& engine)
    : engine_(engine), state_(std::make_shared<State>()) {}

GeolocationServer::~GeolocationServer() = default;

std::string GeolocationServer::Host() const {
    return {};
}

void GeolocationServer::Reply(std::string text) {
    state_->reply = std::move(text);
    state_->status = 200;
}

void GeolocationServer::Fail() {
    state_->status = 500;
}

void GeolocationServer::Status(int code) {
    state_->status = code;
}

void GeolocationServer::Delay(double seconds) {
    state_->delay = seconds < 0 ? 0 : seconds;
}

void GeolocationServer::EndOfFrame() {}

}  // namespace plat::consent
