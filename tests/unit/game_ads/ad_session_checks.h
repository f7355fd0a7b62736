#pragma once
// What the random stress sessions share: the game's callbacks of one session counted, and
// the promises every session must keep whatever its ads did — a reward and a failure at most
// once each, the game back at full speed and volume, no ad or countdown left on screen, and
// the banners that were up before it up again.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "tests/unit/game_ads/ad_rig.h"

namespace game {

// One session: the banners up as it starts, and what the game's callbacks were told.
struct AdSession {
    explicit AdSession(AdRig& rig)
        : b0(rig.sdk->ViewVisible("b0")), b1(rig.sdk->ViewVisible("b1")) {}

    auto Reward() {
        return [this] { ++rewards; };
    }
    auto Failed() {
        return [this] { ++failures; };
    }

    bool b0 = false, b1 = false;
    int rewards = 0, failures = 0;
};

// Wrap in ASSERT_NO_FATAL_FAILURE: the first broken promise stops the run.
inline void CheckCallbacksOnce(const AdSession& s) {
    ASSERT_LE(s.rewards, 1);
    ASSERT_LE(s.failures, 1);
}

// Wrap in ASSERT_NO_FATAL_FAILURE. The AdMob side is checked when the rig has it.
inline void CheckSettled(AdRig& rig, const eng::Audio& audio, const AdSession& s) {
    ASSERT_FLOAT_EQ(rig.engine.GetTime().timeScale, 1.f);
    ASSERT_FLOAT_EQ(audio.volume, 1.f);
    ASSERT_FALSE(rig.max->AnyFullScreenAdShowing_Max());
    ASSERT_FALSE(rig.sdk->OnScreen());
    if (rig.admobSdk) {
        ASSERT_FALSE(rig.admobSdk->OnScreen());
    }
    ASSERT_FALSE(rig.ads->_LoadingAdStuff._Timer_Panel->IsOn());
    ASSERT_TRUE(!s.b0 || rig.sdk->ViewVisible("b0")) << "banner 0 is back";
    ASSERT_TRUE(!s.b1 || rig.sdk->ViewVisible("b1")) << "banner 1 is back";
}

}  // namespace game
