/*
 * Poses the object from keyed positions and angles, using the clip and time of the AnimationPlayer
 * beside it. OnLateFrame picks the time and Sample finds the two keys around it and blends them.
 */
#include "engine/anim/clip_motion.h"

#include <algorithm>

#include "engine/anim/animation_player.h"
#include "engine/core/objects/scene_object.h"

namespace eng {

bool ClipMotion::Sample(const std::string& clip, float time, Vec3& position, Vec3& euler) const {
    const std::size_t n = std::min({keyClips.size(), keyTimes.size(), keyPositions.size()});
    int before = -1, after = -1;
    for (std::size_t i = 0; i < n; ++i) {
        if (keyClips[i] != clip) continue;
        // The second test makes the first key stand in when time lies before it, so the pose is
        // held there instead of failing.
        if (keyTimes[i] <= time || before < 0) before = static_cast<int>(i);
        if (keyTimes[i] >= time) {
            after = static_cast<int>(i);
            break;
        }
    }
    if (before < 0) return false;
    if (after < 0) after = before;
    const auto rot = [&](int i) {
        return static_cast<std::size_t>(i) < keyRotations.size() ? keyRotations[i] : Vec3{};
    };
    const float span = keyTimes[after] - keyTimes[before];
    float t = span > 1e-6f ? std::clamp((time - keyTimes[before]) / span, 0.f, 1.f) : 1.f;
    // With keys at 1 and 3 and time 1.5, t is 0.25 and eases to 0.15625.
    t = t * t * (3 - 2 * t);
    position = Lerp(keyPositions[before], keyPositions[after], t);
    // Angles blend as plain numbers: 350 to 10 degrees turns back through 180.
    euler = Lerp(rot(before), rot(after), t);
    return true;
}

void ClipMotion::OnLateFrame() {
    const auto* player = GetObject().Get<AnimationPlayer>();
    if (!player || player->CurrentClip().empty()) return;
    const std::string& clip = player->CurrentClip();
    const float time = player->IsPlaying() ? player->CurrentTime() : player->ClipLength(clip);
    Vec3 p, e;
    if (!Sample(clip, time, p, e)) return;
    GetObject().transform.SetLocalPosition(p);
    GetObject().transform.SetLocalRotation(Quat::Euler(e.x, e.y, e.z));
}

}  // namespace eng
