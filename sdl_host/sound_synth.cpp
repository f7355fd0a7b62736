/*
 * Turns a clip name into a voice and a variant, then computes that voice's amplitude for a given
 * moment. Samples are built from a few wave helpers shaped by decaying exponentials. Nothing is
 * kept between calls, so equal arguments give equal samples and the caller must supply the running
 * time.
 */
#include "sdl_host/sound_synth.h"

#include <cmath>
#include <cstdint>

namespace host {

namespace {

constexpr double kTau = 6.283185307179586;

// Only `s` is lowered, so `part` must be given in lower case: "horn" is found in "BusHorn", but
// "Horn" would never match. An empty `part` matches everything.
bool Contains(std::string_view s, std::string_view part) {
    if (part.size() > s.size()) return false;
    for (std::size_t i = 0; i + part.size() <= s.size(); ++i) {
        bool same = true;
        for (std::size_t k = 0; k < part.size() && same; ++k) {
            char a = s[i + k], b = part[k];
            if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
            same = a == b;
        }
        if (same) return true;
    }
    return false;
}

float Noise(double t) {
    // Deterministic white noise from the sample time.
    auto n = static_cast<std::uint32_t>(t * 44100.0);
    // Unsigned arithmetic wraps, which the scrambling relies on. The low 31 bits divided by 2^30
    // span 0 to 2, so the result lies within −1..1.
    n = (n << 13) ^ n;
    n = n * (n * n * 15731u + 789221u) + 1376312589u;
    return 1.f - static_cast<float>(n & 0x7fffffffu) / 1073741824.f;
}

float Sine(double hz, double t) {
    return static_cast<float>(std::sin(kTau * hz * t));
}

float Bell(double hz, double t, double decay) {
    // Callers pass t minus a delay to start a later note; before its start the note is silent,
    // where the exponential would otherwise exceed 1.
    if (t < 0) return 0;
    return static_cast<float>(std::exp(-t * decay)) * (Sine(hz, t) + 0.3f * Sine(hz * 2.01, t));
}

float Tri(double hz, double t) {
    // The phase runs from 0 to 1: 0 gives −1, 0.25 gives 0, 0.5 gives 1 and 0.75 gives 0 again.
    const double p = std::fmod(t * hz, 1.0);
    return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
}

// Three music loops: a bass and an arpeggio over four chords, 2 s per chord.
float Music(int variant, double t) {
    static constexpr double kRoots[3][4] = {
        {130.81, 174.61, 196.00, 146.83},  // C F G D
        {146.83, 110.00, 130.81, 98.00},   // D A C G
        {164.81, 130.81, 146.83, 123.47},  // E C D B
    };
    // Wraps negative variants too: −1 becomes 2, keeping the table index in range.
    const int v = ((variant % 3) + 3) % 3;
    // At t = 5.3 with variant 0, the chord is 2 (root 196) and the step 0.25 s; 1.3 s into the
    // chord is note 5, wrapped to 1, so the arpeggio plays 196 * 2 * 1.25 = 490 Hz.
    const double loop = std::fmod(t, 8.0);
    const int chord = static_cast<int>(loop / 2.0);
    const double root = kRoots[v][chord];
    const double step = 0.25 - 0.05 * v;
    const int note = static_cast<int>(std::fmod(loop, 2.0) / step) % 4;
    static constexpr double kArp[4] = {1.0, 1.25, 1.5, 2.0};
    const double inNote = std::fmod(loop, step);
    const float arp = Tri(root * 2 * kArp[note], t) * static_cast<float>(std::exp(-inNote * 9));
    const float bass = Sine(root / 2, t) * 0.8f;
    return 0.35f * arp + 0.3f * bass;
}

}  // namespace

// The first match wins, so the order of the tests counts: "door_hit" is a Door, not a Hit. Names
// that match nothing become chimes whose notes depend on the name's length.
Voice VoiceForClip(std::string_view c, int& variant) {
    variant = 0;
    if (Contains(c, "engine") || Contains(c, "idle")) return Voice::EngineHum;
    if (Contains(c, "horn")) return Voice::Horn;
    if (Contains(c, "door")) return Voice::Door;
    if (Contains(c, "indicator") || Contains(c, "tick")) return Voice::Tick;
    if (Contains(c, "coin") || Contains(c, "cash") || Contains(c, "point")) return Voice::Coins;
    if (Contains(c, "hit")) return Voice::Hit;
    // This comparison is exact, case included, unlike the searches beside it.
    if (Contains(c, "music") || Contains(c, "track") || c == "GamePlay") {
        for (char ch : c) {
            // The last digit decides: "music12" gives 1, and a 0 gives −1, which Music() wraps to
            // its third loop.
            if (ch >= '0' && ch <= '9') variant = ch - '1';
        }
        return Voice::Music;
    }
    // Everything spoken in the game (announcements, passengers' voices) is a chime.
    variant = static_cast<int>(c.size() % 3);
    return Voice::Chime;
}

float VoiceLength(Voice v) {
    switch (v) {
        case Voice::Door:
            return 0.8f;
        case Voice::Tick:
            return 0.05f;
        case Voice::Coins:
            return 0.45f;
        case Voice::Chime:
            return 1.2f;
        case Voice::Hit:
            return 0.35f;
        case Voice::Horn:
            return 0.6f;
        case Voice::Blip:
            return 0.15f;
        default:
            // Covers EngineHum and Music; 8 s is one full pass of Music()'s four chords.
            return 8.f;
    }
}

float Sample(Voice v, int variant, double t, float hz) {
    switch (v) {
        case Voice::EngineHum: {
            // Firing pulses: a saw-like stack at the revolutions' frequency, some rumble.
            const double f = hz;
            return 0.35f * Sine(f, t) + 0.2f * Sine(f * 2, t) + 0.12f * Sine(f * 3.01, t) +
                   0.05f * Noise(t);
        }
        case Voice::Horn:
            // The sign of each sine makes a square wave of ±0.2, so the two tones sum to −0.4, 0
            // or 0.4.
            return 0.4f * (std::sin(kTau * 392 * t) > 0 ? 1.f : -1.f) * 0.5f +
                   0.4f * (std::sin(kTau * 494 * t) > 0 ? 1.f : -1.f) * 0.5f;
        case Voice::Door:
            // The first 0.05 s ramp up from zero, so the hiss does not start with a click.
            return Noise(t) * static_cast<float>(0.5 * std::exp(-t * 4)) *
                   (t < 0.05 ? static_cast<float>(t / 0.05) : 1.f);
        case Voice::Tick:
            return static_cast<float>(std::exp(-t * 160)) * Sine(2200, t);
        case Voice::Coins:
            return 0.5f * (Bell(988, t, 10) + Bell(1319, t - 0.09, 8));
        case Voice::Chime: {
            static constexpr double kNotes[3][3] = {
                {1046.5, 1318.5, 1568.0}, {784.0, 987.8, 1174.7}, {880.0, 1108.7, 1318.5}};
            const auto& n = kNotes[((variant % 3) + 3) % 3];
            // The three notes enter 0.18 s apart and ring over each other.
            return 0.3f * (Bell(n[0], t, 4) + Bell(n[1], t - 0.18, 4) + Bell(n[2], t - 0.36, 3));
        }
        case Voice::Music:
            return Music(variant, t);
        case Voice::Hit:
            return (0.6f * Noise(t) + 0.6f * Sine(70, t)) * static_cast<float>(std::exp(-t * 12));
        case Voice::Blip:
        default:
            return 0.3f * Sine(660, t) * static_cast<float>(std::exp(-t * 20));
    }
}

}  // namespace host
