/*
 * Plays the three gameplay tracks one at a time. The public calls that start music go through
 * PlayOnly, which starts the wanted track and then stops the other two, while MusicPause stops all
 * three. Random_Music changes only in MusicPlay, so a pause or a direct M1 leaves its place in the
 * sequence alone.
 */
#include "game/gameplay/horn_script.h"

#include "engine/audio/sound_source.h"

namespace game {

void Horn_Script::M1() {
    PlayOnly(0);
}
void Horn_Script::M2() {
    PlayOnly(1);
}
void Horn_Script::M3() {
    PlayOnly(2);
}

void Horn_Script::MusicPlay() {
    // From the default: track 0 once, then tracks 1 and 2 in turn.
    switch (Random_Music) {
        case 3:
            Random_Music = 2;
            M1();
            break;
        case 2:
            Random_Music = 1;
            M2();
            break;
        case 1:
            Random_Music = 2;
            M3();
            break;
        default:
            break;
    }
}

void Horn_Script::MusicPause() {
    for (std::size_t i = 0; i < 3; ++i) SetTrack(i, false);
}

void Horn_Script::Music_Play() {
    M1();
}

void Horn_Script::PlayOnly(std::size_t track) {
    SetTrack(track, true);
    for (std::size_t i = 0; i < 3; ++i) {
        if (i != track) SetTrack(i, false);
    }
}

// A short list or an empty slot is skipped silently, so the other tracks still switch.
void Horn_Script::SetTrack(std::size_t track, bool play) {
    if (track >= Ganeplay_Music.size() || !Ganeplay_Music[track]) return;
    if (play)
        Ganeplay_Music[track]->Play();
    else
        Ganeplay_Music[track]->Stop();
}

}  // namespace game
