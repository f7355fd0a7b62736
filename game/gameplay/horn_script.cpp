#include "game/gameplay/horn_script.h"

#include "engine/audio/sound_source.h"
#include "engine/core/registry.h"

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

void Horn_Script::SetTrack(std::size_t track, bool play) {
    if (track >= Ganeplay_Music.size() || !Ganeplay_Music[track]) return;
    if (play)
        Ganeplay_Music[track]->Play();
    else
        Ganeplay_Music[track]->Stop();
}

BUS_REGISTER_COMPONENT(Horn_Script, "Horn_Script") {
    r.Field("Random_Music", &Horn_Script::Random_Music);
    r.Field("Ganeplay_Music", &Horn_Script::Ganeplay_Music);
    r.Method("MusicPlay", &Horn_Script::MusicPlay);
    r.Method("MusicPause", &Horn_Script::MusicPause);
    r.Method("Music_Play", &Horn_Script::Music_Play);
    r.Method("M1", &Horn_Script::M1);
    r.Method("M2", &Horn_Script::M2);
    r.Method("M3", &Horn_Script::M3);
}

}  // namespace game
