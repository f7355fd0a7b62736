// The seeded random run over both networks at once, under each priority list (AdMob first,
// MAX first, each one missing): both simulated SDKs vary latency, fill, display failures,
// close times, reward order and repeat events, and every session keeps the promises the
// game relies on.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "tests/unit/game_ads/ad_rig.h"
#include "tests/unit/game_ads/ad_session_checks.h"

namespace game {
namespace {

using plat::adsim::AdEvent;
using plat::adsim::AdEventType;
using plat::adsim::AdKind;

constexpr int kMax = static_cast<int>(AdNetwork::Max);
constexpr int kAdmob = static_cast<int>(AdNetwork::AdMob);

struct Tally {
    int sessions = 0, shown = 0, rewards = 0, failures = 0, lateRewards = 0;
    int byNetwork[2] = {0, 0};  // full-screen ads displayed, by AdNetwork value
};

// What one SDK told its adapter about the rewarded ad of a session.
struct Watch {
    bool open = false, earned = false, ended = false, closed = false, earnedLate = false;
    void Seen(const AdEvent& e, Tally& t, int network) {
        const bool rewardedKind =
            e.kind == AdKind::Rewarded || e.kind == AdKind::RewardedInterstitial;
        switch (e.type) {
            case AdEventType::Displayed:
                if (e.kind == AdKind::Banner) break;
                ++t.shown, ++t.byNetwork[network];
                if (rewardedKind) open = true, earned = false;
                break;
            case AdEventType::Rewarded:
                if (open) earned = true;
                if (ended) ++t.lateRewards;
                if (!open && closed && !earned) earnedLate = true;
                break;
            case AdEventType::Hidden:
                if (rewardedKind && open) closed = true;
                [[fallthrough]];
            case AdEventType::DisplayFailed:
                if (rewardedKind) open = false, ended = true;
                break;
            default:
                break;
        }
    }
};

TEST(AdStressTwoNetworks, RandomSessionsKeepEveryPromiseUnderEachPriority) {
    constexpr int kSessions = 500;
    constexpr float kStep = 0.1f;
    const std::vector<std::vector<int>> priorities = {
        {kAdmob, kMax}, {kMax, kAdmob}, {kAdmob}, {kMax}};
    Tally t;
    for (std::size_t p = 0; p < priorities.size(); ++p) {
        AdRig rig(kStep, true);
        rig.ads->DebugMode = false;
        rig.ads->adPriority = priorities[p];
        rig.max->UseCoolDown = true;
        rig.max->CoolDownTime = 1.5f;
        rig.admob->UseCoolDown = true;
        rig.admob->CoolDownTime = 1.5f;
        rig.sdk->SetRandom(2000 + p);
        rig.admobSdk->SetRandom(3000 + p);
        Watch maxWatch, admobWatch;
        rig.sdk->observer = [&](const AdEvent& e) { maxWatch.Seen(e, t, kMax); };
        rig.admobSdk->observer = [&](const AdEvent& e) { admobWatch.Seen(e, t, kAdmob); };
        // The AdMob side is ready once its consent flow and its spread-out preloads are done.
        rig.Seconds(16);
        rig.ShowBanners({0, 1});
        rig.Seconds(3);
        rig.ShowBanners({0, 1});
        std::mt19937 pick(static_cast<unsigned>(p));
        eng::Audio& audio = rig.engine.Get<eng::Audio>();

        for (int s = 0; s < kSessions; ++s) {
            ++t.sessions;
            maxWatch = {}, admobWatch = {};
            AdSession session(rig);
            auto reward = session.Reward();
            auto failed = session.Failed();
            switch (pick() % 8) {
                case 0:
                    rig.ads->ShowRewardedAd_All(0, reward, failed);
                    break;
                case 1:
                    rig.ads->ShowRewardedAd_All(0, reward);
                    break;
                case 2:
                    rig.ads->ShowInterstitialAd_Loading_All(0);
                    break;
                case 3:
                    rig.ads->ShowRewardedAd_Loading_All(0, reward, failed);
                    break;
                case 4:
                    rig.ads->ShowInterstitialAd_All(0);
                    break;
                case 5:
                    rig.ads->ShowRewardedAd_Loading_Admob(0, reward, failed);
                    break;
                case 6:
                    rig.ads->ShowRewardedInterstitialAd_Admob(0, reward, failed);
                    break;
                default:
                    rig.ShowBanners({0, 1});
                    break;
            }
            // Long enough for a countdown, the longest ad and a late reward.
            rig.Seconds(10);
            SCOPED_TRACE("priority " + std::to_string(p) + " session " + std::to_string(s));
            const bool earned = maxWatch.earned || admobWatch.earned;
            // Both adapters pay a reward that their SDK reports only after the close; MAX ran
            // its `failed` at the close already, AdMob calls it only for an unready unit.
            const bool paidLate = maxWatch.earnedLate || admobWatch.earnedLate;
            const int rewards = session.rewards, failures = session.failures;
            ASSERT_NO_FATAL_FAILURE(CheckCallbacksOnce(session));
            ASSERT_TRUE(!(rewards && failures) || maxWatch.earnedLate);
            ASSERT_EQ(rewards == 1, earned || paidLate) << "a reward exactly when earned";
            ASSERT_NO_FATAL_FAILURE(CheckSettled(rig, audio, session));
            t.rewards += rewards;
            t.failures += failures;
        }
    }
    std::printf(
        "ad stress, two networks: %d sessions, %d full-screen ads (%d MAX, %d AdMob); "
        "%d rewards, %d failures, %d late rewards\n",
        t.sessions, t.shown, t.byNetwork[kMax], t.byNetwork[kAdmob], t.rewards, t.failures,
        t.lateRewards);
    EXPECT_GT(t.byNetwork[kMax], 0);
    EXPECT_GT(t.byNetwork[kAdmob], 0);
    EXPECT_GT(t.rewards, 0);
    EXPECT_GT(t.lateRewards, 0);
}

}  // namespace
}  // namespace game
