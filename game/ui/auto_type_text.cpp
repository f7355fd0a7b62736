/*
 * Picks the instruction and voice object for the current level on creation, then types out
 * whatever its own label holds each time it is enabled. The label's text is moved into word and
 * the label emptied, and a routine appends it back one UTF-8 sequence at a time.
 */
#include "game/ui/auto_type_text.h"

#include "engine/audio/sound_source.h"
#include "engine/core/engine.h"
#include "engine/core/objects/scene_object.h"
#include "engine/ui/text_label.h"
#include "game/gameplay/game_manager.h"

namespace game {

eng::PerEngine<eng::Ref<AutoTypeText>> AutoTypeText::_Instance;

namespace {

// The length of the UTF-8 sequence that starts with `lead`, so a letter is never split.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

eng::TextLabel* AutoTypeText::Label() const {
    return GetObject().Get<eng::TextLabel>();
}

void AutoTypeText::OnCreated() {
    if (!GameManager::_Instance) return;
    const int level = GameManager::_Instance->Level_Number;
    // Checked before the cast, since a negative level would turn into a huge index.
    if (level < 0) return;
    const auto l = static_cast<std::size_t>(level);
    if (instrctiontext && l < instructions.size()) instrctiontext->SetText(instructions[l]);
    if (l < Sounds.size() && Sounds[l]) Sounds[l]->SwitchOn(true);
}

void AutoTypeText::OnEnabled() {
    eng::TextLabel* label = Label();
    if (!label) return;
    word = label->text;
    label->text.clear();
    StartRoutine(TypeText());
}

eng::Routine AutoTypeText::TypeText() {
    if (sound) sound->Play();
    for (std::size_t i = 0; i < word.size();) {
        // A two-byte letter such as one led by 0xC3 is added whole. The cap keeps a sequence cut
        // off at the end of the string from reaching past it.
        const std::size_t n =
            std::min(SequenceLength(static_cast<unsigned char>(word[i])), word.size() - i);
        co_await eng::WaitSeconds(kLetterSeconds);
        // Looked up again after every wait, as the label may have gone meanwhile.
        if (eng::TextLabel* label = Label()) label->text.append(word, i, n);
        i += n;
    }
    if (sound) sound->Stop();
}

void AutoTypeText::OnFirstFrame() {
    GetEngine().SetTimeScale(1);
    if (!_Instance) _Instance = this;
}

void AutoTypeText::OnDisabled() {
    if (eng::TextLabel* label = Label()) label->text.clear();
}

}  // namespace game
