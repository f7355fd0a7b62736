#pragma once
// Engines for tests and benchmarks that build small worlds: ServicedEngine has the engine's
// own services installed (eng::InstallEngineServices), PhoneEngine the simulated phone's
// stand-ins too (phone::InstallPhone: no files, no network). A test that needs one more
// (a local geolocation server, a store) installs it itself.
#include "engine/core/engine.h"
#include "engine/services.h"
#include "phone/phone.h"

namespace test_support {

class ServicedEngine : public eng::Engine {
  public:
    ServicedEngine() { eng::InstallEngineServices(*this); }
};

class PhoneEngine : public eng::Engine {
  public:
    PhoneEngine() {
        eng::InstallEngineServices(*this);
        phone::InstallPhone(*this);
    }
};

}  // namespace test_support
