#pragma once
// ClipMotion: moves its object along keyed poses while the AnimationPlayer on the same object
// plays a clip that has keys here; after the clip ends the object holds the clip's last key.
// Clips without keys here leave the object alone.
//
//   Scene data, parallel lists: "keyClips", "keyTimes" (seconds into the clip), "keyPositions"
//   (local position), "keyRotations" (local Euler angles, degrees). Keys of one clip in time
//   order; between two keys the pose eases in and out.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/objects/component.h"

namespace eng {

class ClipMotion : public Component {
  public:
    std::vector<std::string> keyClips;
    std::vector<float> keyTimes;
    std::vector<Vec3> keyPositions;
    std::vector<Vec3> keyRotations;

    // The pose of `clip` at `time`; false when the clip has no keys.
    bool Sample(const std::string& clip, float time, Vec3& position, Vec3& euler) const;

    void OnLateFrame() override;
};

}  // namespace eng
