#pragma once
// MovePathScript: walks an ambient prop round an EditorPath for ever, easing its heading
// towards the waypoint ahead.
#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"

namespace game {

class EditorPath;

class MovePathScript : public eng::Component {
  public:
    eng::Ref<EditorPath> PathFollow;
    int currentWayPointID = 0;
    float speed = 0;
    float reachDisance = 1;
    float rotationSpeed = 5;

    void OnFrame() override;
};

}  // namespace game
