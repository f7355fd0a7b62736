/*
 * Steps an engine by hand and checks when a sound source starts, stops, holds its place and how
 * loud it is. The fixture gives every test a speaker with a one-second clip and an observer that
 * writes each start and stop into a journal, stamped with real time in tenths of a second. One
 * step is a tenth of a second, so the number in an entry equals the steps run so far. Tests
 * compare the whole journal or query the source between steps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/support/param_names.h"
#include "tests/support/test_engine.h"

namespace eng {
namespace {

using ::testing::ElementsAre;

constexpr float kStep = 0.1f;

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        audio = &engine.Get<Audio>();
        audio->observer = [this](const SoundSource& s, bool playing) {
            // Adding 0.5 rounds to the nearest tenth. Fifteen steps may add up to 1.4999 s, which
            // plain truncation would stamp as 14 instead of 15.
            heard.push_back(s.clip + (playing ? " on@" : " off@") +
                            std::to_string(static_cast<int>(engine.GetTime().realTime * 10 + 0.5)));
        };
        source = &engine.CreateObject("Speaker").Add<SoundSource>();
        source->SetClip("Horn", 1);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step(kStep);
    }
    std::vector<std::string> heard;  // before the engine: its teardown stops sources
    test_support::ServicedEngine engine;
    Audio* audio = nullptr;
    SoundSource* source = nullptr;
};

// The expected count is the clip's length over pitch and step: 1 s at pitch 2 lasts 0.5 s, so 5
// steps, and at pitch 0.5 it lasts 2 s, so 20.
struct EndCase {
    float pitch;
    bool loop;
    int framesPlaying;  // -1: still playing after 5 s
};

class SoundEnd : public AudioTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SoundEnd, PlayingEndsWithTheClipUnlessLooping) {
    source->pitch = GetParam().pitch;
    source->loop = GetParam().loop;
    source->Play();
    int frames = 0;
    // A looping source never leaves this loop by itself. The cap of 50 steps ends it, and a source
    // still playing then is reported as -1.
    while (source->IsPlaying() && frames < 50) {
        engine.Step(kStep);
        ++frames;
    }
    EXPECT_EQ(source->IsPlaying() ? -1 : frames, GetParam().framesPlaying);
}

INSTANTIATE_TEST_SUITE_P(Clips, SoundEnd,
                         ::testing::Values(EndCase{1, false, 10}, EndCase{2, false, 5},
                                           EndCase{0.5f, false, 20}, EndCase{1, true, -1}),
                         [](const auto& info) {
                             // Two cases share pitch 1, so the prefix is what keeps the generated
                             // test names distinct.
                             return (info.param.loop ? "LoopingAtPitch" : "OnceAtPitch") +
                                    test_names::Number(info.param.pitch);
                         });

// A restart reports a second "on" with no "off" between. The clip restarted at step 5 ends at 15,
// ten steps later, and the last two of the twelve steps are silent. The second Stop finds nothing
// playing and reports nothing.
TEST_F(AudioTest, ObserverHearsStartsRestartsAndStops) {
    source->Play();
    Run(5);
    source->Play();  // restarts from the beginning
    EXPECT_FLOAT_EQ(source->Time(), 0);
    Run(12);
    source->loop = true;
    source->Play();
    Run(3);
    source->Stop();
    source->Stop();
    EXPECT_THAT(heard,
                ElementsAre("Horn on@0", "Horn on@5", "Horn off@15", "Horn on@17", "Horn off@20"));
}

TEST_F(AudioTest, GlobalPauseHoldsSourcesExceptThoseIgnoringIt) {
    SoundSource& ui = engine.CreateObject("Ui").Add<SoundSource>();
    ui.SetClip("Click", 0.5f);
    ui.ignorePause = true;
    source->Play();
    ui.Play();
    // A held source still counts as playing, but its time stands still and its effective volume is
    // 0. The half-second click ignores the pause and runs out within the 20 steps.
    audio->paused = true;
    Run(20);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 0);
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0);
    EXPECT_FALSE(ui.IsPlaying());
    audio->paused = false;
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 1);
    // The clip needs its full ten steps here, since the paused ones used up none of it.
    Run(10);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, FrozenGameTimeHoldsSources) {
    source->Play();
    engine.SetTimeScale(0);
    Run(20);
    EXPECT_TRUE(source->IsPlaying());
    engine.SetTimeScale(1);
    Run(10);
    EXPECT_FALSE(source->IsPlaying());
}

// Effective volume is the source's volume times the global one, and 0 while nothing plays. Changes
// show at once, without a step in between.
TEST_F(AudioTest, VolumeCombinesSourceAndGlobal) {
    source->volume = 0.5f;
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0);  // not playing
    source->Play();
    audio->volume = 0;
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0);
    audio->volume = 1;
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.5f);
}

// The observer hears a pause as "off" and a resume as "on". Four steps play before the pause and
// ten pass during it, so the remaining six end the clip at step 20.
TEST_F(AudioTest, PauseAndUnPauseResumeWhereItWas) {
    source->Play();
    Run(4);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    Run(10);
    source->UnPause();
    EXPECT_NEAR(source->Time(), 0.4f, 1e-5f);
    Run(6);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_THAT(heard, ElementsAre("Horn on@0", "Horn off@4", "Horn on@14", "Horn off@20"));
}

TEST_F(AudioTest, SwitchingOffStopsAndPlayOnAwakePlaysOnSwitchOn) {
    source->playOnAwake = true;
    source->loop = true;
    // The source was already enabled when playOnAwake was set, so it takes a switch off and on
    // again to make it play.
    source->GetObject().SwitchOn(false);
    source->GetObject().SwitchOn(true);
    EXPECT_TRUE(source->IsPlaying());
    source->GetObject().SwitchOn(false);
    EXPECT_FALSE(source->IsPlaying());
    LogCapture log;
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Contains("switched off"));
}

TEST_F(AudioTest, ChangingTheClipStopsTheSource) {
    SoundClip& hit = engine.CreateObject("Hit").Add<SoundClip>();
    hit.clipName = "Crash";
    hit.length = 0.3f;
    source->Play();
    // The journal shows "Horn off", not "Crash off": the old sound is stopped and reported while
    // the source still carries the old clip's name.
    source->SetClip(hit);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    Run(3);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_THAT(heard, ElementsAre("Horn on@0", "Horn off@0", "Crash on@0", "Crash off@3"));
}

TEST_F(AudioTest, ObserverMayStopOtherSourcesMidPass) {
    SoundSource& other = engine.CreateObject("Other").Add<SoundSource>();
    other.SetClip("Music", 10);
    other.Play();
    source->Play();
    // Replaces the journal observer. Horn ends at step 10, and its "off" report switches off
    // another playing source while the engine is in the middle of a step. The ten-second music
    // could not have ended by itself in 12 steps, so only this callback explains its silence.
    audio->observer = [&](const SoundSource& s, bool playing) {
        if (&s == source && !playing) other.GetObject().SwitchOn(false);
    };
    Run(12);
    EXPECT_FALSE(other.IsPlaying());
    EXPECT_EQ(audio->PlayingCount(), 0u);
}

}  // namespace
}  // namespace eng
