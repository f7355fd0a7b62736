/*
 * Drives SolarEngine inside a simulated phone engine and checks what it answers and what it
 * records. Init only takes the callbacks; the answers arrive while the engine is stepped, so the
 * tests move time on with Advance and then look at the codes that Listening gathered in an
 * Answers. Reports and impressions can be read back without a start-up.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "platform/solarengine/solar_engine.h"
#include "tests/support/test_engine.h"

namespace plat {
namespace {

struct Answers {
    std::vector<int> init;
    std::vector<int> attribution;
};

// The callbacks keep a reference to a, so it must stay alive through each step that may still
// answer.
SolarInitConfig Listening(Answers& a) {
    SolarInitConfig c;
    c.initCallback = [&a](int code) { a.init.push_back(code); };
    c.attributionCallback = [&a](int code, const SolarProperties&) {
        a.attribution.push_back(code);
    };
    return c;
}

void Advance(eng::Engine& e, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) e.Step(1.f / 60);
}

TEST(SolarEngine, AnswersTheStartUpLaterOnTheMainThread) {
    test_support::PhoneEngine engine;
    auto& solar = engine.Get<SolarEngine>();
    Answers a;
    solar.PreInit("key-1234");
    solar.Init("key-1234", Listening(a), {});
    // Nothing may arrive within 24 frames, and both answers must be there after 36, so the delay
    // has to end between those two.
    Advance(engine, 0.4);
    EXPECT_TRUE(a.init.empty());
    Advance(engine, 0.2);
    EXPECT_EQ(a.init, std::vector<int>{0});
    EXPECT_EQ(a.attribution, std::vector<int>{0});
    EXPECT_TRUE(solar.Started());
}

TEST(SolarEngine, FailedStartUpsAnswerTheirCodeAndNoAttribution) {
    // An empty key fails by itself although the set answer is 0; a usable key fails with whatever
    // code initAnswer holds, here 7.
    for (auto [key, setCode, want] :
         {std::tuple{"", 0, SolarEngine::kInvalidAppKey}, std::tuple{"key", 7, 7}}) {
        test_support::PhoneEngine engine;
        auto& solar = engine.Get<SolarEngine>();
        solar.initAnswer = setCode;
        Answers a;
        solar.Init(key, Listening(a), {});
        Advance(engine, 1);
        EXPECT_EQ(a.init, std::vector<int>{want});
        EXPECT_TRUE(a.attribution.empty());
        EXPECT_FALSE(solar.Started());
    }
}

TEST(SolarEngine, RecordsReportsWithoutTheKeyAndBeforeTheStartUp) {
    test_support::PhoneEngine engine;
    auto& solar = engine.Get<SolarEngine>();
    solar.PreInit("s3cr3t-app-key");
    solar.TrackAdImpression({"ADMOB",
                             "ADMOB Mediation",
                             "app",
                             "unit",
                             2,
                             1.5,
                             "USD",
                             true,
                             {{"Ad_Type_Format", std::string("Interstitial")}}});
    // PreInit leaves the first report and the impression the second, which is why index 1 is read
    // below.
    ASSERT_EQ(solar.Reports().size(), 2u);
    for (const SolarReport& r : solar.Reports()) {
        for (const auto* list : {&r.fields, &r.custom}) {
            for (const auto& [k, v] : *list)
                EXPECT_EQ(eng::ToString(v).find("s3cr3t"), std::string::npos) << k;
        }
    }
    const SolarReport& imp = solar.Reports()[1];
    EXPECT_EQ(imp.name, "adImpression");
    EXPECT_EQ(*imp.Find("ad_type"), eng::Value(2));
    EXPECT_EQ(*imp.Find("Ad_Type_Format"), eng::Value(std::string("Interstitial")));
    EXPECT_EQ(imp.Find("missing"), nullptr);
    EXPECT_DOUBLE_EQ(solar.Impressions().at(0).ecpm, 1.5);
}

}  // namespace
}  // namespace plat
