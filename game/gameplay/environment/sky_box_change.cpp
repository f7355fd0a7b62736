#include "game/gameplay/environment/sky_box_change.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_settings.h"

namespace game {

void SkyBox_Change::OnFirstFrame() {
    // An unset sky keeps the scene's own rather than blanking it.
    if (SkyBox.empty()) {
        eng::Log::Warning("SkyBox_Change: no sky material on " + GetObject().Path());
        return;
    }
    GetEngine().Get<eng::RenderSettings>().skyMaterial = SkyBox;
}

}  // namespace game
