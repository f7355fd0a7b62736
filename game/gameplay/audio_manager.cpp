/*
 * Gives each table entry a sound source at creation and later finds the entry by name to play,
 * stop or query it. OnCreated has to run first, because it fills the entry's source; an entry
 * without one is treated like an unknown name, with a warning from Play and Stop and false from
 * IsPlaying.
 */
#include "game/gameplay/audio_manager.h"

#include <string>

#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/objects/singleton.h"
#include "game/gameplay/sound.h"

namespace game {

eng::PerEngine<eng::Ref<AudioManager>> AudioManager::instance;
// A reference to the handle above, so a claim or a reset through either name shows in both.
eng::PerEngine<eng::Ref<AudioManager>>& AudioManager::Instance = AudioManager::instance;

void AudioManager::OnCreated() {
    // A copy that loses the claim leaves here, before it adds any sources.
    if (!eng::ClaimSingleton(instance, *this)) return;
    if (!GetObject().Parent()) GetEngine().MarkPersistent(GetObject());
    for (auto& entry : sounds) {
        if (!entry) continue;
        auto& source = GetObject().Add<eng::SoundSource>();
        source.mixerGroup = mixerGroup;
        // An entry without a clip still gets its source, so Play finds it and gives no warning.
        if (entry->clip) source.SetClip(*entry->clip);
        source.volume = entry->volume;
        source.pitch = entry->pitch;
        source.loop = entry->loop;
        entry->source = &source;
    }
}

void AudioManager::Play(std::string_view sound) {
    Sound* entry = Find(sound);
    if (!entry || !entry->source) {
        eng::Log::Warning("AudioManager: no sound named \"" + std::string(sound) + "\"");
        return;
    }
    entry->source->Play();  // from the start, also when it is playing
}

void AudioManager::Stop(std::string_view sound) {
    Sound* entry = Find(sound);
    if (!entry || !entry->source) {
        eng::Log::Warning("AudioManager: no sound named \"" + std::string(sound) + "\"");
        return;
    }
    entry->source->Stop();
}

bool AudioManager::IsPlaying(std::string_view name) const {
    const Sound* entry = Find(name);
    return entry && entry->source && entry->source->IsPlaying();
}

// Scans in table order and skips null entries; the result points into the table's entry and is not
// a copy.
Sound* AudioManager::Find(std::string_view name) const {
    for (const auto& entry : sounds) {
        if (entry && entry->name == name) return entry.Get();
    }
    return nullptr;
}

}  // namespace game
