#pragma once
// SoundClip: a named sound of a given length, as scene data names it. Sources take a
// clip's name and length (SoundSource::SetClip); no audio data is held headless.
#include <string>

#include "engine/core/objects/component.h"

namespace eng {

class SoundClip : public Component {
  public:
    std::string clipName;
    float length = 1;  // seconds at pitch 1
};

}  // namespace eng
