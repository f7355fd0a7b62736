/*
 * Runs the simulated ad network on a stepped engine and compares the events it reports, in order,
 * with the expected list. RecordingNetwork supplies a fixed profile and turns each event into a
 * short string. Requests such as Load, Show and Close are made first and the engine is then
 * stepped before the list is read. Most tests set the latency to 0, so that two frames are enough
 * for an answer. State queries such as IsReady and OnScreen are separate from the events and can
 * change before these arrive.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "platform/adsim/ad_network_sim.h"
#include "tests/support/test_engine.h"

namespace plat::adsim {
namespace {

// A network that writes down what it reports, as "type kind unit".
class RecordingNetwork : public AdNetworkSim {
  public:
    explicit RecordingNetwork(eng::Engine& e) : AdNetworkSim(e, Make()) {}
    std::vector<std::string> seen;
    // Filled in step with seen, but tests clear only seen; after that the indexes no longer match
    // and just the last entries correspond.
    std::vector<AdEvent> events;
    std::thread::id deliveredOn;

  protected:
    void OnEvent(const AdEvent& e) override {
        deliveredOn = std::this_thread::get_id();
        events.push_back(e);
        // Unit and error code are added only when present: "initialized interstitial", but "load
        // failed rewarded r NoFill".
        seen.push_back(std::string(EventTypeName(e.type)) + " " + std::string(KindName(e.kind)) +
                       (e.unitId.empty() ? "" : " " + e.unitId) +
                       (e.error.code.empty() ? "" : " " + e.error.code));
    }

  private:
    // Static because its result is the base class's constructor argument, needed before any member
    // of this class exists.
    static NetworkProfile Make() {
        NetworkProfile p;
        p.name = "test";
        p.sourceName = "Source";
        p.formats = {"INTER", "REWARDED", "RINTER", "APPOPEN", "BANNER"};
        p.noFill = {"NoFill", "No Fill"};
        p.notReadyCode = "NotReady";
        p.alreadyShowingCode = "AlreadyShowing";
        p.loadErrors = {{"NoFill", "No Fill"}, {"NetworkError", "Network"}};
        p.displayErrorCode = "DisplayFailed";
        return p;
    }
};

class AdNetworkSimTest : public ::testing::Test {
  protected:
    AdNetworkSimTest() : net(engine.Install(std::make_unique<RecordingNetwork>(engine))) {}
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product a hair under a whole number does
        // not lose one: 1.9 s is 114 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine.Step(1.f / 60);
    }
    // Must stay above net, which is initialised from it. The engine owns the network; net only
    // refers to it.
    test_support::PhoneEngine engine;
    RecordingNetwork& net;
};

TEST_F(AdNetworkSimTest, LoadAnswersAfterTheLatencyOnTheMainThread) {
    net.Initialize();
    net.Load(AdKind::Interstitial, "i1");
    Run(0.45);
    EXPECT_TRUE(net.seen.empty());
    Run(0.1);
    // At 0.55 s only the initialisation has answered; the load requested in the same moment
    // follows by 1.05 s.
    ASSERT_EQ(net.seen, std::vector<std::string>{"initialized interstitial"});
    EXPECT_TRUE(net.Initialized());
    EXPECT_FALSE(net.IsReady(AdKind::Interstitial, "i1"));
    Run(0.5);
    EXPECT_EQ(net.seen.back(), "loaded interstitial i1");
    EXPECT_TRUE(net.IsReady(AdKind::Interstitial, "i1"));
    EXPECT_EQ(net.deliveredOn, std::this_thread::get_id());
    EXPECT_EQ(net.Recorder().LoadsSinceMark(AdKind::Interstitial), 1);
}

TEST_F(AdNetworkSimTest, QueuedFailuresComeFirstThenNoFillThenSuccess) {
    net.latency = 0;
    net.FailNext(AdKind::Rewarded, {"NetworkError", "down"});
    net.Load(AdKind::Rewarded, "r");
    // The outcome is settled when Load is called, not when the answer is due: the fill goes off
    // and on again here before a single frame runs, yet only the second load gets NoFill. The
    // first load has already used up the queued failure.
    net.SetFill(AdKind::Rewarded, false);
    net.Load(AdKind::Rewarded, "r");
    net.Load(AdKind::Interstitial, "i");  // fill is per kind
    net.SetFill(AdKind::Rewarded, true);
    net.Load(AdKind::Rewarded, "r");
    Run(2.0 / 60);
    EXPECT_EQ(net.seen, (std::vector<std::string>{"load failed rewarded r NetworkError",
                                                  "load failed rewarded r NoFill",
                                                  "loaded interstitial i", "loaded rewarded r"}));
    EXPECT_EQ(net.events[0].error.message, "down");
}

TEST_F(AdNetworkSimTest, AFullScreenAdStaysUntilClosedAndPaysOnce) {
    net.latency = 0;
    net.revenue = 0.0025;
    net.Load(AdKind::Interstitial, "i");
    Run(2.0 / 60);
    net.seen.clear();
    net.Show(AdKind::Interstitial, "i");
    EXPECT_FALSE(net.IsReady(AdKind::Interstitial, "i")) << "showing uses the loaded ad";
    Run(30);
    // Thirty seconds on screen bring one payment and no "hidden", as nothing closes the ad by
    // itself here.
    EXPECT_EQ(net.seen, (std::vector<std::string>{"displayed interstitial i",
                                                  "revenue paid interstitial i"}));
    EXPECT_DOUBLE_EQ(net.events.back().info.revenue, 0.0025);
    EXPECT_TRUE(net.Showing(AdKind::Interstitial, "i"));

    net.Show(AdKind::Interstitial, "i");  // a second show while one is on screen
    // The ad leaves the screen at once, so the second Close has nothing to close, although the
    // "hidden" event is still to come.
    EXPECT_TRUE(net.Close());
    EXPECT_FALSE(net.Close());
    Run(2.0 / 60);
    // Entries 0 and 1 are the display and the payment from above. The refused show leaves the
    // running ad alone, which then closes normally.
    EXPECT_EQ(net.seen.at(2), "display failed interstitial i AlreadyShowing");
    EXPECT_EQ(net.seen.at(3), "hidden interstitial i");
    EXPECT_FALSE(net.OnScreen());
}

TEST_F(AdNetworkSimTest, DisplayFailuresAndShowsWithNothingLoaded) {
    net.latency = 0;
    net.Show(AdKind::AppOpen, "a");
    net.Load(AdKind::AppOpen, "a");
    Run(2.0 / 60);
    net.DisplayFailNext(AdKind::AppOpen);
    net.Show(AdKind::AppOpen, "a");
    Run(2.0 / 60);
    EXPECT_EQ(net.seen,
              (std::vector<std::string>{"display failed app-open a NotReady", "loaded app-open a",
                                        "display failed app-open a DisplayFailed"}));
    // A failed display uses up the loaded ad just as a successful one does, so another Load is
    // needed.
    EXPECT_FALSE(net.IsReady(AdKind::AppOpen, "a"));
}

TEST_F(AdNetworkSimTest, RewardsBeforeOrAfterTheCloseAndAutoClose) {
    net.latency = 0;
    net.Load(AdKind::Rewarded, "r");
    Run(2.0 / 60);
    EXPECT_FALSE(net.Reward()) << "nothing rewarded has been on screen";
    net.Show(AdKind::Rewarded, "r");
    // Shown and closed without a frame between; the reward still goes to this ad and is reported
    // after its close.
    net.Close();
    EXPECT_TRUE(net.Reward()) << "the ad that closed last";
    Run(2.0 / 60);
    EXPECT_EQ(net.seen.back(), "reward rewarded r");

    net.seen.clear();
    net.SetAutoClose(2.0, true);
    net.Load(AdKind::Rewarded, "r");
    Run(2.0 / 60);
    net.Show(AdKind::Rewarded, "r");
    // The ad closes itself after 2 s: it is still up at 1.9 s and gone by 2.1 s. This time the
    // reward comes before "hidden".
    Run(1.9);
    EXPECT_TRUE(net.OnScreen());
    Run(0.2);
    EXPECT_EQ(net.seen, (std::vector<std::string>{"loaded rewarded r", "displayed rewarded r",
                                                  "revenue paid rewarded r", "reward rewarded r",
                                                  "hidden rewarded r"}));
}

TEST_F(AdNetworkSimTest, ViewsAreVisibleWhenShownWithContentAndPayPerLoad) {
    net.latency = 0.5;
    net.CreateView("b", "BANNER", "TopCenter");
    // Showing an empty view is remembered: it becomes visible when its content arrives, with no
    // second ShowView.
    net.ShowView("b");
    EXPECT_FALSE(net.ViewVisible("b"));
    net.LoadView("b");
    Run(0.6);
    EXPECT_TRUE(net.ViewVisible("b"));
    EXPECT_EQ(net.seen, (std::vector<std::string>{"loaded banner b", "revenue paid banner b"}));
    net.HideView("b");
    net.ShowView("b");  // the same content again: no new impression
    Run(0.1);
    EXPECT_EQ(net.seen.size(), 2u);
    net.LoadView("b");
    // The load is still 0.5 s from its answer, which must be dropped along with the view.
    net.DestroyView("b");
    Run(1);
    EXPECT_EQ(net.seen.size(), 2u) << "a destroyed view reports nothing";
    EXPECT_EQ(net.FindView("b"), nullptr);
}

// The random mode replays from its seed, and a different seed gives another run.
TEST(AdNetworkSimRandom, ReplaysFromItsSeed) {
    // Each run has its own engine and network, so only the seed can make a difference. The list is
    // returned as a copy, since the network goes with the engine.
    auto run = [](std::uint64_t seed) {
        test_support::PhoneEngine engine;
        auto& net = engine.Install(std::make_unique<RecordingNetwork>(engine));
        net.SetRandom(seed);
        for (int round = 0; round < 40; ++round) {
            net.Load(AdKind::Rewarded, "r");
            for (int i = 0; i < 180; ++i) engine.Step(1.f / 60);
            // A random load may fail, so a round can pass without an ad. The steps allow 3 s for
            // the answer and 8 s for an ad to run and close unaided.
            if (net.IsReady(AdKind::Rewarded, "r")) net.Show(AdKind::Rewarded, "r");
            for (int i = 0; i < 480; ++i) engine.Step(1.f / 60);
        }
        return net.seen;
    };
    const auto a = run(7);
    EXPECT_EQ(a, run(7));
    EXPECT_NE(a, run(8));
    auto has = [&](std::string_view what) {
        for (const auto& s : a)
            if (s.find(what) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("load failed") && has("reward") && has("hidden"));
}

}  // namespace
}  // namespace plat::adsim
