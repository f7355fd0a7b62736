#pragma once
// Sound: one entry of the sound table, edited in the scene. The table fills `source` when
// it starts; volume and pitch are applied then, not at each play.
#include <string>

#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"

namespace eng {
class SoundClip;
class SoundSource;
}  // namespace eng

namespace game {

class Sound : public eng::Component {
  public:
    std::string name;  // the lookup key, exact and case-sensitive
    eng::Ref<eng::SoundClip> clip;
    float volume = 1.f;
    float pitch = 1.f;
    bool loop = false;
    eng::Ref<eng::SoundSource> source;
};

}  // namespace game
