#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/net/web_request.h"
#include "platform/consent/geolocation.h"
#include "platform/consent/geolocation_server.h"
#include "tests/support/test_engine.h"

namespace plat::consent {
namespace {

constexpr float kStep = 1.f / 60;

// The local service and its client line up by handshakes, not by sleeping: a reply reaches
// the request at the end of the very frame it is due on, however loaded the machine is, and
// although the web requests end their frame before the server does (as the phone installs
// them).
TEST(GeolocationServerTest, AnAnswerReachesTheLookupOnTheFrameItIsDue) {
    struct Case {
        double delay;
        int status;
        eng::WebResult result;
    };
    const Case cases[] = {
        {0, 200, eng::WebResult::Success},
        {0.5, 200, eng::WebResult::Success},
        {0.25, 500, eng::WebResult::ProtocolError},
        {0, 302, eng::WebResult::ProtocolError},  // a redirect's body is no answer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.delay) + " s, status " + std::to_string(c.status));
        test_support::ServicedEngine engine;
        auto& server = engine.Install<GeolocationServer>();
        ASSERT_FALSE(server.Host().empty());
        server.Reply(" de\n");
        server.Status(c.status);
        server.Delay(c.delay);
        auto& geo = engine.Install<Geolocation>();
        geo.Override(server.Host());
        auto request = eng::WebRequest::Get(engine, geo.StartLookup(""), 10);
        int frames = 0;
        while (!request->IsDone() && frames < 600) {
            engine.Step(kStep);
            ++frames;
        }
        ASSERT_TRUE(request->IsDone());
        EXPECT_EQ(request->Result(), c.result) << request->Error();
        EXPECT_EQ(request->ResponseCode(), c.status);
        if (c.status == 200) {
            EXPECT_EQ(request->Text(), " de\n");
        }
        // The first frame whose end is at or past the delay.
        const double realTime = engine.GetTime().realTime;
        EXPECT_GE(realTime + 1e-6, c.delay);
        EXPECT_LT(realTime - kStep, c.delay + 1e-6) << "picked up " << frames << " frames in";
        EXPECT_EQ(server.Requests(), 1);
    }
}

}  // namespace
}  // namespace plat::consent
