#pragma once
// Horn_Script: the gameplay music player, switching between three tracks.
#include <vector>

#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"

namespace eng {
class SoundSource;
}

namespace game {

class Horn_Script : public eng::Component {
  public:
    int Random_Music = 3;                                    // selector of the next track step
    std::vector<eng::Ref<eng::SoundSource>> Ganeplay_Music;  // three tracks

    void MusicPlay();
    void MusicPause();
    void Music_Play();
    void M1();
    void M2();
    void M3();

  private:
    void PlayOnly(std::size_t track);
    void SetTrack(std::size_t track, bool play);
};

}  // namespace game
