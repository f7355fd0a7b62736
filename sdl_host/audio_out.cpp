/*
 * Opens a sound device and mixes up to kMaxVoices sounds into it. Two threads share slots_: Update
 * holds the device lock while it changes the table, and SDL's audio thread runs Mix outside those
 * times. A slot is in use while its key is not null, and each Update clears the slots that nothing
 * asked for again. Open has to succeed first; until then Update returns at once.
 */
#include "sdl_host/audio_out.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/sound_source.h"
#include "engine/core/engine.h"
#include "engine/vehicle/vehicle_controller.h"

namespace host {

AudioOut::~AudioOut() {
    // Closing the device ends the callbacks, which would otherwise read slots_ after this object
    // is gone.
    if (device_) SDL_CloseAudioDevice(device_);
}

namespace {

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// Whether any sound output could open: a sound server's socket, or an ALSA card. Asked
// before SDL, whose ALSA back-end prints a screen of errors on a machine without sound.
bool SoundDeviceLikely() {
    if (std::getenv("SDL_AUDIODRIVER")) return true;  // the user chose: let SDL try it
    if (std::getenv("PULSE_SERVER")) return true;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"))
        if (Exists(std::string(run) + "/pulse/native") || Exists(std::string(run) + "/pipewire-0"))
            return true;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ec))
        if (entry.path().filename().string().starts_with("pcmC")) return true;
    return false;
}

}  // namespace

bool AudioOut::Open(std::string& error) {
    if (!SoundDeviceLikely()) {
        error = "no sound device found (no sound server, no ALSA card)";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioOut::Callback;
    want.userdata = this;
    // The last 0 allows no changes to the format, so SDL converts where it must and Mix can rely
    // on stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        error = std::string("no audio device: ") + SDL_GetError();
        return false;
    }
    rate_ = have.freq;
    // The device opens paused; the callback starts here, after rate_ is set.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOut::Offer(const void* key, Voice v, int variant, float volume, float pitch, float hz,
                     bool loop, double startAt) {
    Slot* free = nullptr;
    for (Slot& s : slots_) {
        // A sound already in the table keeps its t, since the audio thread moves that on; startAt
        // counts only for a new slot. The search goes on past a free slot because the key may sit
        // further along.
        if (s.key == key) {
            s.voice = v, s.variant = variant, s.volume = volume, s.pitch = pitch, s.hz = hz;
            s.loop = loop, s.seen = true;
            return;
        }
        if (!s.key && !free) free = &s;
    }
    if (!free) return;  // more voices than slots: the newest waits
    *free = {key, v, variant, volume, pitch, hz, loop, true, startAt};
}

void AudioOut::Update(eng::Engine& engine, bool hornHeld) {
    if (!device_) return;
    const eng::Audio& audio = engine.Get<eng::Audio>();
    const float master = audio.paused ? 0.f : std::clamp(audio.volume, 0.f, 1.f);
    SDL_LockAudioDevice(device_);
    for (Slot& s : slots_) s.seen = false;
    for (const eng::SoundSource* src : audio.Sources()) {
        const float vol = src->EffectiveVolume();
        if (!src->IsPlaying() || vol <= 0) continue;
        int variant = 0;
        const Voice v = VoiceForClip(src->clip, variant);
        Offer(src, v, variant, vol, src->pitch, 55.f * src->pitch, src->loop || v == Voice::Music,
              src->Time());
    }
    if (master > 0) {
        if (eng::VehicleController* bus = eng::VehicleController::ActivePlayer(engine)) {
            if (bus->engineRunning && engine.GetTime().timeScale > 0) {
                // Idle near 700 rpm, rising with speed through the gears.
                const float kmh = bus->SpeedKmh();
                // Sweeps from 0 towards 1 in every 25 km/h. At 60 km/h gear is 0.4 and hz is 28 +
                // 12 + 21 = 61.
                const float gear = std::fmod(kmh, 25.f) / 25.f;
                const float hz = 28.f + 30.f * gear + kmh * 0.35f;
                Offer(bus, Voice::EngineHum, 0, 0.22f * master, 1, hz, true, 0);
            }
            if (bus->indicatorState != 0)
                Offer(&tickKey_, Voice::Tick, 0, 0.5f * master, 1, 0, true, 0);
        }
        // The addresses of hornKey_ and tickKey_ serve as keys that no sound source can share;
        // their values are not used.
        if (hornHeld) Offer(&hornKey_, Voice::Horn, 0, 0.6f * master, 1, 0, true, 0);
    }
    for (Slot& s : slots_) {
        if (!s.seen) s.key = nullptr;
    }
    SDL_UnlockAudioDevice(device_);
}

void AudioOut::Callback(void* self, std::uint8_t* stream, int len) {
    // A frame is two floats, 8 bytes, so 8192 bytes are 1024 frames.
    static_cast<AudioOut*>(self)->Mix(reinterpret_cast<float*>(stream),
                                      len / static_cast<int>(2 * sizeof(float)));
}

void AudioOut::Mix(float* out, int frames) {
    std::fill(out, out + frames * 2, 0.f);
    const double dt = 1.0 / rate_;
    for (Slot& s : slots_) {
        if (!s.key) continue;
        const double length = VoiceLength(s.voice);
        for (int i = 0; i < frames; ++i) {
            double t = s.t;
            if (s.voice == Voice::Tick) t = std::fmod(t, 0.45);  // a tick every 0.45 s
            // A finished sound stays silent while its slot is still offered, as t is past the
            // length.
            if (!s.loop && t > length) break;
            const float v = Sample(s.voice, s.variant, t, s.hz) * s.volume;
            out[2 * i] += v;
            out[2 * i + 1] += v;
            // The hum follows the speed through hz, so its time runs at the plain rate.
            s.t += dt * (s.voice == Voice::EngineHum ? 1 : s.pitch);
        }
    }
    for (int i = 0; i < frames * 2; ++i) out[i] = std::tanh(out[i]);  // soft limit
}

}  // namespace host
