#pragma once
// RouteSign: a destination sign that shows a number in seven-segment digits, read from the
// preference store (the level being played, counted from 1). Segments are MeshRenderers
// lit in their own colour or dimmed; a store without the key, or none at all, shows 1.
//
//   Scene data: "segments" (seven per digit, a to g, the tens digit first), "prefsKey",
//   "offset" (added to the stored value).
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"

namespace eng {

class MeshRenderer;

class RouteSign : public Component {
  public:
    std::vector<Ref<SceneObject>> segments;
    std::string prefsKey = "level";
    int offset = 1;

    int Number() const { return shown_; }
    // Which of a..g (bits 0..6) a digit lights.
    static int SegmentsOf(int digit);

    void OnFirstFrame() override;
    void OnLateFrame() override;

  private:
    void Show(int number);
    std::vector<MeshRenderer*> meshes_;
    std::vector<Color> lit_;
    int shown_ = -1;
};

}  // namespace eng
