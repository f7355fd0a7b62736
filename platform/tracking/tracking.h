#pragma once
// The tracking-authorization status service stand-in. Status values are the platform's:
// 0 NOT_DETERMINED, 1 RESTRICTED, 2 DENIED, 3 AUTHORIZED. Settable by tests and the runner.
// Reached as engine.Get<plat::TrackingAuthorization>().
#include <string_view>

namespace plat {

class TrackingAuthorization {
  public:
    enum Status { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

    int GetStatus() const { return status_; }
    void SetStatus(int status) { status_ = status < 0 || status > 3 ? NotDetermined : status; }
    static std::string_view StatusName(int status);

  private:
    int status_ = NotDetermined;
};

}  // namespace plat
