/*
 * Runs the Firebase initializer and the analytics handler on a test engine, and judges them by the
 * events recorded in FirebaseAnalytics and by the captured log. The initializer starts a
 * dependency check that ends some frames later, then announces the result; the handler sets itself
 * up on that announcement, or at once if the success came before it. Both keep a static Instance,
 * so the order in which a test makes them decides which path is taken. Nothing completes until
 * Advance runs the frames.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "game/ads/ads_controller.h"
#include "game/register_types.h"
#include "game/services/firebase_analytics_handler.h"
#include "game/services/firebase_initializer.h"
#include "platform/firebase/analytics.h"
#include "platform/firebase/firebase_app.h"
#include "tests/unit/game_services/services_fixture.h"

namespace game {
namespace {

BUS_TEST_TYPES(&RegisterGameTypes);

using Deps = plat::FirebaseApp::Dependencies;

class FirebaseTest : public ServicesTest {
  protected:
    plat::FirebaseAnalytics& Analytics() { return engine.Get<plat::FirebaseAnalytics>(); }
    // Captures for the whole test, so lines logged while components are being made are seen too.
    eng::LogCapture log;
};

// One outcome of the dependency check. The usable flag drives the initializer, the handler,
// app_open and the handler's own events alike.
struct DependencyCase {
    Deps found;
    bool usable;
    const char* logLine;
};

class DependencyStatusTest : public FirebaseTest,
                             public ::testing::WithParamInterface<DependencyCase> {};

TEST_P(DependencyStatusTest, DecidesWhatReachesAnalytics) {
    // Set before the initializer exists, so that its check finds this state.
    engine.Get<plat::FirebaseApp>().dependencies = GetParam().found;
    auto& init = Make<FirebaseInitializer>("Init");
    auto& handler = Make<FirebaseAnalyticsHandler>("Handler");
    Advance(2);
    EXPECT_EQ(init.FirebaseInitialized(), GetParam().usable);
    EXPECT_EQ(handler.isInitialized, GetParam().usable);
    EXPECT_EQ(Analytics().Count("app_open"), GetParam().usable ? 1u : 0u);
    EXPECT_TRUE(log.Contains(GetParam().logLine));
    // The task completes for Missing as well, so code waiting on it is not left hanging by a
    // failed check.
    EXPECT_TRUE(init.WaitForFirebaseInitializedAsync().IsCompleted());
    // Direct events reach the SDK whatever the check found; the handler's own need set-up.
    Analytics().LogEvent("User Clicked Play Btn");
    handler.LogFirebaseEvent("custom");
    EXPECT_EQ(Analytics().Count("User Clicked Play Btn"), 1u);
    EXPECT_EQ(Analytics().Count("custom"), GetParam().usable ? 1u : 0u);
}

// Fixable ends like Available, with the same log line; Missing is the case that keeps the handler
// from being set up.
INSTANTIATE_TEST_SUITE_P(
    Found, DependencyStatusTest,
    ::testing::Values(DependencyCase{Deps::Available, true, "[Firebase] Initialized successfully."},
                      DependencyCase{Deps::Fixable, true, "[Firebase] Initialized successfully."},
                      DependencyCase{
                          Deps::Missing, false,
                          "[Firebase] Could not resolve dependencies: UnavilableMissing"}));

TEST_F(FirebaseTest, CheckRunsInTheBackgroundAndTheTaskEndsWithIt) {
    auto& init = Make<FirebaseInitializer>();
    // Taken before any frame has run, which is why the task is still open and the status still has
    // its starting value, UnavailableOther.
    FirebaseTask task = init.WaitForFirebaseInitializedAsync();
    int continued = 0;
    task.ContinueWith([&] { ++continued; });
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_EQ(init._dependencyStatus, plat::DependencyStatus::UnavailableOther);
    Advance(0.5);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(init._dependencyStatus, plat::DependencyStatus::Available);
}

TEST_F(FirebaseTest, HandlerAfterSuccessSetsUpAtOnceAndOnlyOnce) {
    auto& init = Make<FirebaseInitializer>();
    int raised = 0;
    // This event belongs to the instance; the static OnInitialized, raised by hand further down,
    // is a separate one.
    init.onInitialized.AddListener([&] { ++raised; });
    Advance(0.5);
    ASSERT_TRUE(init.FirebaseInitialized());
    EXPECT_EQ(raised, 1);
    auto& handler = Make<FirebaseAnalyticsHandler>();
    // No Advance lies between making the handler and this check, so set-up happens during creation
    // when Firebase is already up.
    EXPECT_TRUE(handler.isInitialized);
    EXPECT_TRUE(FirebaseAnalyticsHandler::Ready());
    EXPECT_EQ(Analytics().Count("app_open"), 1u);
    EXPECT_FALSE(log.Contains("Initializing Firebase Analytics...")) << "no facade, no debug lines";
    // The timeout is in seconds: 30 * 60 is 1800, half an hour.
    EXPECT_DOUBLE_EQ(Analytics().SessionTimeoutDuration(), 30 * 60);
    ASSERT_EQ(Analytics().UserProperties().size(), 1u);
    EXPECT_EQ(Analytics().UserProperties()[0].first, "sign_up_method");
    EXPECT_EQ(Analytics().UserProperties()[0].second, "Google");
    // A second announcement finds the handler set up already.
    FirebaseInitializer::OnInitialized.Invoke();
    EXPECT_EQ(Analytics().Count("app_open"), 1u);
}

TEST_F(FirebaseTest, LaterCopiesDestroyThemselvesAndTheFirstKeepsWorking) {
    auto& handler = Make<FirebaseAnalyticsHandler>("Handler");
    auto& init = Make<FirebaseInitializer>("Init");
    Make<FirebaseAnalyticsHandler>("Handler2");
    Make<FirebaseInitializer>("Init2");
    Advance(0.5);
    EXPECT_EQ(FirebaseAnalyticsHandler::Instance.Get(), &handler);
    EXPECT_EQ(FirebaseInitializer::Instance.Get(), &init);
    // The second initializer must step aside before it requests a check of its own, or this would
    // be 2.
    EXPECT_EQ(engine.Get<plat::FirebaseApp>().ChecksRequested(), 1);
    EXPECT_EQ(Analytics().Count("app_open"), 1u);
    // Instance pointing at the first copy would not prove that the second is gone, so the live
    // components are counted by type.
    int handlers = 0;
    for (eng::Component* c : engine.AllComponents())
        handlers += dynamic_cast<FirebaseAnalyticsHandler*>(c) != nullptr;
    EXPECT_EQ(handlers, 1);
}

TEST_F(FirebaseTest, LoggingOperationsSendStringParameters) {
    auto& handler = Make<FirebaseAnalyticsHandler>();
    handler.LogFirebaseEvent("early", "k", "v");
    EXPECT_EQ(Analytics().Count("early"), 0u) << "nothing before set-up";
    Make<FirebaseInitializer>();
    Advance(0.5);
    handler.LogFirebaseEvent("one", "k", "v");
    // Given as b, a and expected as a, b: the pairs go out in key order.
    handler.LogFirebaseEvent("map", {{"b", "2"}, {"a", "1"}});
    // A count past the arrays sends only the pairs that exist.
    handler.LogFirebaseEvent_Group("group", 5, {"x", "y", "z"}, {"1", "2"});
    // A negative count still sends the event, with no parameters.
    handler.LogFirebaseEvent_Group("none", -1, {"x"}, {"1"});
    const auto& events = Analytics().Events();
    // Returns a copy of the first event with that name. It dereferences the search result
    // unchecked, so ask only for names that were logged.
    auto find = [&](const char* name) {
        return *std::find_if(events.begin(), events.end(), [&](auto& e) { return e.name == name; });
    };
    using P = plat::FirebaseAnalytics::Params;
    EXPECT_EQ(find("one").params, (P{{"k", std::string("v")}}));
    EXPECT_EQ(find("map").params, (P{{"a", std::string("1")}, {"b", std::string("2")}}));
    EXPECT_EQ(find("group").params, (P{{"x", std::string("1")}, {"y", std::string("2")}}));
    EXPECT_TRUE(find("none").params.empty());
}

TEST_F(FirebaseTest, StatusLinesOfTheHandlerShowWithTheFacadesDebugMode) {
    Make<FirebaseInitializer>();
    Make<FirebaseAnalyticsHandler>();
    // The facade joins before the check ends, so DebugMode is already on when the handler sets
    // itself up. Without a facade the same lines stay out of the log, as an earlier test shows.
    auto& ads = Make<AdsController>("Ads");
    ads.DebugMode = true;
    Advance(0.5);
    EXPECT_TRUE(log.Contains("Initializing Firebase Analytics..."));
    EXPECT_TRUE(log.Contains("Firebase Analytics initialized."));
}

}  // namespace
}  // namespace game
