#pragma once
// AudioManager: the persistent table of named sounds. The first table lives for the whole
// process; a copy that arrives with a later scene destroys its own object. Each entry gets
// its own sound source on this object, routed to mixerGroup.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/objects/component.h"
#include "engine/core/objects/per_engine.h"
#include "engine/core/objects/ref.h"

namespace game {

class Sound;

class AudioManager : public eng::Component {
  public:
    static eng::PerEngine<eng::Ref<AudioManager>> instance;
    // The same handle under the name the scenario runner asks for.
    static eng::PerEngine<eng::Ref<AudioManager>>& Instance;

    std::string mixerGroup;
    std::vector<eng::Ref<Sound>> sounds;

    void OnCreated() override;

    // By exact, case-sensitive name; the first entry of that name. Play restarts it.
    void Play(std::string_view sound);
    void Stop(std::string_view sound);
    bool IsPlaying(std::string_view name) const;

  private:
    Sound* Find(std::string_view name) const;
};

}  // namespace game
