#pragma once
// A stand-in for the IP-geolocation web service: a real HTTP server on 127.0.0.1 at a free
// port that answers GET /country/ as the script says. Tests and the runner start one and
// point the region check at Host() (Geolocation::Override).
//
//   auto& geo = engine.Get<plat::consent::GeolocationServer>();
//   geo.Reply(" de\n");                     // or Fail(), or Delay(12)
//   engine.Get<plat::consent::Geolocation>().Override(geo.Host());
//
// A delay is counted on the engine's real time (which the runner advances faster than the
// wall clock): the reply waits until that much engine time has passed since the request
// arrived, and a frame at which a reply is due ends only once it has been written and the
// client's request holds the result. The server stops with the engine.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/engine.h"

namespace plat::consent {

class GeolocationServer : public eng::EngineSystem {
  public:
    explicit GeolocationServer(eng::Engine& engine);
    ~GeolocationServer() override;
    GeolocationServer(const GeolocationServer&) = delete;
    GeolocationServer& operator=(const GeolocationServer&) = delete;

    // "http://127.0.0.1:PORT" ("" when no port could be bound).
    std::string Host() const;
    void Reply(std::string text);
    // Answers with status 500.
    void Fail();
    // Answers with this status and the reply text as its body (a 3xx also names a Location).
    void Status(int code);
    void Delay(double seconds);
    int Requests() const { return requests_.load(); }

    void EndOfFrame() override;

  private:
    struct State;
    eng::Engine& engine_;
    std::shared_ptr<State> state_;
    std::atomic<int> requests_{0};
    int waited_ = 0;  // lookups already waited for
    std::thread thread_;
};

}  // namespace plat::consent
