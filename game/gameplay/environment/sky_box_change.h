#pragma once
// SkyBox_Change: puts a fixed sky on the scene when the scene starts.
#include <string>

#include "engine/core/objects/component.h"

namespace game {

class SkyBox_Change : public eng::Component {
  public:
    std::string SkyBox;

    void OnFirstFrame() override;
};

}  // namespace game
