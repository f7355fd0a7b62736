/*
 * Registers the built-in systems on one Engine; the sequence of Install calls is itself the
 * setting, since it fixes the order in which the systems run within a frame.
 */
#include "engine/services.h"

#include "engine/anim/animation_system.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/net/web_requests.h"
#include "engine/physics/physics.h"
#include "engine/render/materials.h"
#include "engine/render/render_settings.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/screen.h"
#include "engine/vehicle/vehicle_settings.h"

namespace eng {

void InstallEngineServices(Engine& engine) {
    // Systems take part in the frame in this order.
    engine.Install<Device>();
    engine.Install<Screen>();
    // Hit tests fetch Screen from the engine, so an engine that installs this system needs that
    // one too.
    engine.Install<PointerInput>();
    engine.Install<VehicleSettings>();
    engine.Install<Physics>();
    engine.Install<AnimationSystem>();
    engine.Install<Audio>();
    engine.Install<RenderSettings>();
    engine.Install<Materials>();
    engine.Install<WebRequests>();
}

}  // namespace eng
