/*
 * Finds one component on the given object and acts on it. A null object or a missing component
 * ends the call silently, so results of At and ChildOf can be passed in unchecked.
 */
#include "game/menu/menu_switch.h"

#include "engine/anim/animation_player.h"
#include "engine/audio/sound_source.h"
#include "engine/ui/button.h"

namespace game::menu {

void PlayClip(eng::SceneObject* o, std::string_view clip) {
    if (auto* anim = o ? o->Get<eng::AnimationPlayer>() : nullptr) anim->Play(clip);
}

void PlaySound(eng::SceneObject* o) {
    if (auto* sound = o ? o->Get<eng::SoundSource>() : nullptr) sound->Play();
}

void SetInteractable(eng::SceneObject* o, bool on) {
    if (auto* button = o ? o->Get<eng::Button>() : nullptr) button->interactable = on;
}

}  // namespace game::menu
