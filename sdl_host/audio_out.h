#pragma once
// AudioOut: the engine's sound sources through SDL audio. Each frame the main thread hands
// over what plays (clip, volume, pitch, loop, position) plus the bus's own voices — the
// engine hum at the speed's revolutions, the horn, indicator ticks — and the audio thread
// synthesises them (sound_synth.h). Global volume and pause come from the engine's Audio.
// Fixed tables: the hand-over allocates nothing.
#include <cstdint>
#include <string>

#include "sdl_host/sound_synth.h"

namespace eng {
class Engine;
}

namespace host {

class AudioOut {
  public:
    static constexpr int kMaxVoices = 32;

    ~AudioOut();
    // False with a message when there is no audio device (the game goes on silent).
    bool Open(std::string& error);
    void Update(eng::Engine& engine, bool hornHeld);
    bool IsOpen() const { return device_ != 0; }

  private:
    struct Slot {
        const void* key = nullptr;
        Voice voice = Voice::Blip;
        int variant = 0;
        float volume = 0, pitch = 1, hz = 60;
        bool loop = false, seen = false;
        double t = 0;
    };
    static void Callback(void* self, std::uint8_t* stream, int len);
    void Mix(float* out, int frames);
    void Offer(const void* key, Voice v, int variant, float volume, float pitch, float hz,
               bool loop, double startAt);

    std::uint32_t device_ = 0;
    int rate_ = 44100;
    Slot slots_[kMaxVoices];
    char hornKey_ = 0, tickKey_ = 0;
};

}  // namespace host
