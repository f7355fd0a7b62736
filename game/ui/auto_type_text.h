#pragma once
// AutoTypeText: types the level's instruction letter by letter (one every 0.08 s of game
// time) into its own text label, with a typing sound that stops after the last letter.
// When created it puts the level's instruction into `instrctiontext` and switches on the
// level's voice-over object; the level is the gameplay manager's level index.
#include <string>
#include <vector>

#include "engine/core/objects/component.h"
#include "engine/core/objects/per_engine.h"
#include "engine/core/objects/ref.h"
#include "engine/core/routines/routine.h"

namespace eng {
class SoundSource;
class TextLabel;
}  // namespace eng

namespace game {

class AutoTypeText : public eng::Component {
  public:
    static constexpr double kLetterSeconds = 0.08;

    static eng::PerEngine<eng::Ref<AutoTypeText>> _Instance;

    float letterPause = 0.4f;  // kept for the scene; the typing uses kLetterSeconds
    eng::Ref<eng::SoundSource> sound;
    std::string word;
    bool music = true;
    std::vector<std::string> instructions;
    std::vector<eng::Ref<eng::SceneObject>> Sounds;
    eng::Ref<eng::TextLabel> instrctiontext;

    eng::Routine TypeText();

    void OnCreated() override;
    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnDisabled() override;

  private:
    eng::TextLabel* Label() const;
};

}  // namespace game
