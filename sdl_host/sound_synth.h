#pragma once
// The sounds of the game, synthesised: scenes name clips but ship no audio, so each clip
// name maps to a voice made in code. Pure functions of time, so the audio thread needs no
// buffers: Sample(kind, variant, t) is the voice's value at t seconds (about −1..1).
#include <cstdint>
#include <string_view>

namespace host {

enum class Voice : std::uint8_t {
    EngineHum,  // pitch follows the engine's revolutions
    Horn,
    Door,  // pneumatic hiss
    Tick,  // one indicator tick
    Coins,
    Chime,  // announcements
    Music,  // three loops, by variant
    Hit,
    Blip,  // anything else
};

// The voice a clip name sounds as, and its variant (music track, chime notes).
Voice VoiceForClip(std::string_view clip, int& variant);
// Natural length in seconds of a one-shot voice (loops repeat their pattern).
float VoiceLength(Voice v);
// `hz` is the engine hum's base frequency; other voices ignore it.
float Sample(Voice v, int variant, double t, float hz);

}  // namespace host
