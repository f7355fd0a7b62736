/*
 * Checks playing sounds by name from a table and switching between music tracks. The table tests
 * build an AudioManager with its entries and then look at the engine sources it made for them,
 * while the horn tests give a Horn_Script three looping sources and watch which one plays.
 * AudioManager keeps static instance references, so a second table in the same engine has to give
 * way to the first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/reflect/registry.h"
#include "game/gameplay/audio_manager.h"
#include "game/gameplay/horn_script.h"
#include "game/gameplay/sound.h"
#include "gp_fixture.h"

namespace game::test {
namespace {

class SoundTableTest : public GameplayTest {
  protected:
    // A table on a top-level object; its entries and their clips are children of it.
    AudioManager& MakeTable(std::vector<const char*> names, const char* objectName = "Audio") {
        // The object starts switched off so that the mixer group and entries can be filled in
        // before the table sets itself up.
        eng::SceneObject& root = Obj(objectName, nullptr, false);
        auto& table = root.Add<AudioManager>();
        table.mixerGroup = "SFX";
        for (const char* n : names) AddSound(table, n, 10).volume = 0.5f;
        root.SwitchOn(true);  // created now, with its entries in place
        return table;
    }
};

TEST_F(SoundTableTest, ScenesAndScriptsPlayAndStopByName) {
    AudioManager& table = MakeTable({"Welcome"});
    const std::vector<eng::Value> name{std::string("Welcome")};
    std::string error;
    // The call goes through reflection by method name, as scene data would make it, so renaming
    // Play or Stop breaks this even if direct calls still compile.
    ASSERT_TRUE(eng::CallMethod(table, "Play", name, &error)) << error;
    EXPECT_TRUE(table.IsPlaying("Welcome"));
    ASSERT_TRUE(eng::CallMethod(table, "Stop", name, &error)) << error;
    EXPECT_FALSE(table.IsPlaying("Welcome"));
}

TEST_F(SoundTableTest, EachEntryGetsItsOwnRoutedSource) {
    AudioManager& table = MakeTable({"GamePlay", "THANKS"});
    EXPECT_EQ(AudioManager::instance.Get(), &table);
    EXPECT_EQ(AudioManager::Instance.Get(), &table);
    EXPECT_TRUE(table.GetObject().IsPersistent());
    auto* thanks = static_cast<Sound*>(table.sounds[1].Get());
    ASSERT_TRUE(thanks->source);
    // The source sits on the table's own object, not on the entry's child object.
    EXPECT_EQ(&thanks->source->GetObject(), &table.GetObject());
    EXPECT_EQ(thanks->source->mixerGroup, "SFX");
    EXPECT_EQ(thanks->source->clip, "THANKS");
    EXPECT_FLOAT_EQ(thanks->source->volume, 0.5f);
}

TEST_F(SoundTableTest, PlaysAndStopsByExactName) {
    AudioManager& table = MakeTable({"OpenDoor", "Enjoy"});
    table.Play("OpenDoor");
    table.Play("Enjoy");
    EXPECT_TRUE(table.IsPlaying("OpenDoor"));
    EXPECT_TRUE(table.IsPlaying("Enjoy")) << "two names play side by side";
    Seconds(1);
    table.Play("OpenDoor");
    auto* door = static_cast<Sound*>(table.sounds[0].Get());
    // After one second of play, a call that merely let the sound run on would read about 1 here.
    EXPECT_LT(door->source->Time(), 0.1f) << "playing again restarts from the start";
    table.Stop("Enjoy");
    EXPECT_FALSE(table.IsPlaying("Enjoy"));

    eng::LogCapture log;
    // Matching is case-sensitive, and a name that is not found must be harmless for Play, Stop and
    // IsPlaying alike.
    table.Play("opendoor");
    table.Stop("Missing");
    EXPECT_FALSE(table.IsPlaying("opendoor"));
    EXPECT_TRUE(log.Contains("no sound named \"opendoor\""));
}

TEST_F(SoundTableTest, ALaterCopyRemovesItself) {
    AudioManager& first = MakeTable({"GamePlay"});
    MakeTable({"GamePlay"}, "Audio2");
    // A frame runs before the check, so the second table need not vanish at the moment it is
    // created.
    Frames(1);
    EXPECT_EQ(AudioManager::instance.Get(), &first);
    EXPECT_EQ(engine.FindComponent<AudioManager>(true), &first);
}

class HornTest : public GameplayTest {
  protected:
    void SetUp() override {
        GameplayTest::SetUp();
        horn = &Obj("Music").Add<Horn_Script>();
        for (int i = 0; i < 3; ++i) {
            auto& s = Obj("Track" + std::to_string(i)).Add<eng::SoundSource>();
            s.loop = true;
            horn->Ganeplay_Music.emplace_back(&s);
        }
    }
    // Returns the index of the one playing track, -1 for silence or -2 for an overlap, so a single
    // comparison also proves that the other tracks were stopped.
    int Playing() const {
        int playing = -1;
        for (int i = 0; i < 3; ++i) {
            if (horn->Ganeplay_Music[i]->IsPlaying()) {
                if (playing != -1) return -2;  // more than one
                playing = i;
            }
        }
        return playing;
    }
    Horn_Script* horn = nullptr;
};

TEST_F(HornTest, MusicPlayGoesZeroThenAlternatesOneAndTwo) {
    std::vector<int> tracks;
    for (int i = 0; i < 5; ++i) {
        horn->MusicPlay();
        tracks.push_back(Playing());
    }
    EXPECT_EQ(tracks, (std::vector<int>{0, 1, 2, 1, 2}));
    horn->MusicPause();
    EXPECT_EQ(Playing(), -1);
    horn->Music_Play();
    EXPECT_EQ(Playing(), 0);
    // No track belongs to selector 7, so track 0, started just above, must keep playing.
    horn->Random_Music = 7;
    horn->MusicPlay();
    EXPECT_EQ(Playing(), 0) << "an unknown selector does nothing";
}

}  // namespace
}  // namespace game::test
