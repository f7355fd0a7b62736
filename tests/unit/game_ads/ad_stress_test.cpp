// A seeded random run over the facade's operations: the simulated MAX SDK varies latency,
// fill, display failures, close times, reward order and repeats events; every session must
// keep the promises the game relies on.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "engine/audio/audio.h"
#include "tests/unit/game_ads/ad_rig.h"
#include "tests/unit/game_ads/ad_session_checks.h"

namespace game {
namespace {

using plat::adsim::AdEvent;
using plat::adsim::AdEventType;
using plat::adsim::AdKind;

// Sums over all the runs. The closing checks use them to prove that rewards, repeated closes and
// late rewards really occurred, since a run without them would pass without testing much.
struct Tally {
    int sessions = 0, rewardedShown = 0, interstitialsShown = 0, displayFailures = 0;
    int rewards = 0, failures = 0, repeatedEvents = 0, lateRewards = 0, countdowns = 0;
    int bannerChecks = 0;
};

// What the SDK told the adapter about the rewarded ad of one session.
struct RewardedWatch {
    bool open = false, earned = false, closed = false, earnedLate = false;
    bool interstitialClosed = false;
    // Follows the event order of one session. Shown, closed, rewarded sets earnedLate; shown,
    // rewarded, closed, rewarded again sets earned and counts a late report, but leaves earnedLate
    // false because that reward was already due.
    void Seen(const AdEvent& e, Tally& t) {
        if (e.kind != AdKind::Rewarded && e.kind != AdKind::Interstitial) return;
        const bool rewarded = e.kind == AdKind::Rewarded;
        // Each kind has its own closed flag, so an interstitial's close is not mistaken for a
        // repeat of the rewarded ad's. A new display clears the flag.
        bool& kindClosed = rewarded ? closed : interstitialClosed;
        switch (e.type) {
            case AdEventType::Displayed:
                if (rewarded) ++t.rewardedShown, open = true;
                if (!rewarded) ++t.interstitialsShown;
                kindClosed = false;
                break;
            case AdEventType::Rewarded:
                if (open) earned = true;
                if (!open && closed) ++t.lateRewards, earnedLate = !earned;
                break;
            case AdEventType::Hidden:
                if (kindClosed) ++t.repeatedEvents;
                kindClosed = true;
                if (rewarded) open = false;
                break;
            case AdEventType::DisplayFailed:
                ++t.displayFailures;
                if (rewarded) open = false;
                break;
            default:
                break;
        }
    }
};

TEST(AdStress, RandomSessionsKeepEveryPromise) {
    constexpr int kRuns = 20, kSessionsPerRun = 500;
    constexpr float kStep = 0.1f;
    Tally t;
    for (int run = 0; run < kRuns; ++run) {
        // A new rig for each run starts again with no ads loaded and no pause pending. At 0.1 s a
        // frame, the ten seconds of a session take 100 frames.
        AdRig rig(kStep);
        rig.ads->DebugMode = false;
        rig.max->UseCoolDown = true;
        rig.max->CoolDownTime = 1.5f;
        // The SDK's behaviour and the choice of operation are both seeded from the run number, so
        // a failing run and session named in the trace can be repeated.
        rig.sdk->SetRandom(1000 + static_cast<std::uint64_t>(run));
        RewardedWatch watch;
        rig.sdk->observer = [&](const AdEvent& e) { watch.Seen(e, t); };
        rig.Start();
        rig.ShowBanners({0, 1});
        rig.Seconds(3);
        rig.ShowBanners({0, 1});
        std::mt19937 pick(static_cast<unsigned>(run));
        eng::Audio& audio = rig.engine.Get<eng::Audio>();

        for (int s = 0; s < kSessionsPerRun; ++s) {
            ++t.sessions;
            // Clears the record of the previous session; the observer holds this same object by
            // reference and keeps writing to it.
            watch = {};
            // Must come before the operation below, because it notes which banners are visible now
            // and CheckSettled demands those back afterwards.
            AdSession session(rig);
            auto reward = session.Reward();
            auto failed = session.Failed();
            // Six of the seven outcomes ask for an ad; the last puts the banners up again, so that
            // later sessions also start from a fresh banner state.
            switch (pick() % 7) {
                case 0:
                    rig.ads->ShowRewardedAd_All(0, reward, failed);
                    break;
                case 1:
                    rig.ads->ShowRewardedAd_All(0, reward);
                    break;
                case 2:
                    rig.ads->ShowInterstitialAd_Loading_All(0);
                    ++t.countdowns;
                    break;
                case 3:
                    rig.ads->ShowRewardedAd_Loading_All(0, reward, failed);
                    ++t.countdowns;
                    break;
                case 4:
                    rig.ads->ShowInterstitialAd_All(0);
                    break;
                case 5:
                    rig.ads->ShowRewardedAd_Loading_Max(0, reward, failed);
                    ++t.countdowns;
                    break;
                default:
                    rig.ShowBanners({0, 1});
                    break;
            }
            // Long enough for a countdown, the longest ad and a late reward.
            rig.Seconds(10);
            SCOPED_TRACE("run " + std::to_string(run) + " session " + std::to_string(s));
            const int rewards = session.rewards, failures = session.failures;
            ASSERT_NO_FATAL_FAILURE(CheckCallbacksOnce(session));
            // Compares both directions: a reward without an earning event fails, and so does an
            // earned reward that never reached the caller.
            ASSERT_EQ(rewards == 1, watch.earned || watch.earnedLate)
                << "a reward exactly when earned, also when reported after the close";
            // An ad closed without a reward runs the failure callback at the close. A reward
            // reported afterwards is still paid, which is the one way for both callbacks to run in
            // a session.
            ASSERT_FALSE(failures && watch.earned) << "no failure with a reward by the close";
            ASSERT_TRUE(!(rewards && failures) || watch.earnedLate)
                << "both only for a reward reported after the close";
            ASSERT_NO_FATAL_FAILURE(CheckSettled(rig, audio, session));
            // Adds 0, 1 or 2, one for each banner that was up and so was really checked.
            t.bannerChecks += session.b0 + session.b1;
            t.rewards += rewards;
            t.failures += failures;
        }
    }
    std::printf(
        "ad stress: %d sessions, %d rewarded and %d interstitials shown, %d display failures, "
        "%d countdowns; %d rewards, %d failures, %d repeated closes, %d late rewards, "
        "%d banner checks\n",
        t.sessions, t.rewardedShown, t.interstitialsShown, t.displayFailures, t.countdowns,
        t.rewards, t.failures, t.repeatedEvents, t.lateRewards, t.bannerChecks);
    EXPECT_EQ(t.sessions, kRuns * kSessionsPerRun);
    EXPECT_GT(t.rewards, 0);
    EXPECT_GT(t.repeatedEvents, 0);
    EXPECT_GT(t.lateRewards, 0);
}

}  // namespace
}  // namespace game
