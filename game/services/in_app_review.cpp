/*
 * Claims the shared instance slot when the component is created, and plays the dialog's clips
 * through one source.
 */
#include "game/services/in_app_review.h"

#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/engine.h"

namespace game {

eng::PerEngine<eng::Ref<InAppReview>> InAppReview::Instance;

void InAppReview::OnCreated() {
    // The identity test lets the instance already held pass through again without destroying
    // itself.
    if (Instance && Instance.Get() != this) {
        GetEngine().Destroy(GetObject());
        return;
    }
    Instance = this;
}

void InAppReview::AudioManager::PlaySound(const eng::Ref<eng::SoundClip>& clip) const {
    if (!audioSource || !clip) return;
    audioSource->SetClip(*clip);
    audioSource->loop = false;
    audioSource->Play();
}

}  // namespace game
