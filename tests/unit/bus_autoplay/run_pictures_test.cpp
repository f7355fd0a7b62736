// The trace and the map of a run: what they write for texts that CSV and XML must escape,
// and for a trace that follows a bus through a change of scene.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "apps/autoplay/bus_trace.h"
#include "apps/autoplay/route_map.h"
#include "engine/core/engine.h"
#include "engine/physics/colliders.h"
#include "tests/support/test_engine.h"

namespace autoplay::test {
namespace {

// Both helpers under test are handed the engine and not an object, so the tests put what should be
// traced or drawn into the engine's world first.
class RunPicturesTest : public ::testing::Test {
  protected:
    eng::SceneObject& Bus(const char* name) {
        eng::SceneObject& bus = engine.CreateObject(name);
        bus.tag = "Player";
        return bus;
    }
    test_support::PhoneEngine engine;
};

TEST_F(RunPicturesTest, CsvQuotesEventsAndKeepsOneRowPerSample) {
    Bus("Bus").transform.SetPosition({1, 2, 3});
    BusTrace trace(engine);
    trace.Event("analytics \"ad_impression\" value=0.001");
    trace.Event("store Points = 5, flushed");
    // Both pending events go into this first row, joined by "; ", and the second row's last field
    // is empty. No frame runs between the samples, so both rows carry time 0.000.
    trace.Sample();
    trace.Sample();
    std::ostringstream csv;
    trace.WriteCsv(csv);
    EXPECT_EQ(csv.str(),
              "time,x,y,z,speed_kmh,heading_deg,health,events\n"
              "0.000,1.000,2.000,3.000,0.00,0.0,0.0,"
              "\"analytics \"\"ad_impression\"\" value=0.001; store Points = 5, flushed\"\n"
              "0.000,1.000,2.000,3.000,0.00,0.0,0.0,\n");
}

TEST_F(RunPicturesTest, ANewBusStartsTheTraceAfresh) {
    BusTrace trace(engine);
    trace.Sample();  // no bus yet: nothing to record
    EXPECT_TRUE(trace.Samples().empty());
    eng::SceneObject& first = Bus("First");
    trace.Sample();
    trace.Sample();
    ASSERT_EQ(trace.Samples().size(), 2u);
    engine.Destroy(first);
    // No sample is taken during this frame, so the trace meets the new bus at its next Sample
    // call. It then drops the two rows of the first bus and keeps one, at z 50.
    engine.Step(1.f / 60);
    Bus("Second").transform.SetPosition({0, 0, 50});
    trace.Sample();
    ASSERT_EQ(trace.Samples().size(), 1u);
    EXPECT_FLOAT_EQ(trace.Samples()[0].position.z, 50);
}

TEST_F(RunPicturesTest, MapEscapesNamesAndDrawsAnEmptyTrack) {
    eng::SceneObject& stop = engine.CreateObject("Stop <A> & \"B\"");
    stop.tag = "PickPassanger";
    stop.Add<eng::BoxCollider>().isTrigger = true;
    BusTrace trace(engine);
    std::ostringstream svg;
    WriteRouteMap(engine, trace, svg, "a & b");
    const std::string text = svg.str();
    EXPECT_NE(text.find("Stop &lt;A&gt; &amp; &quot;B&quot;"), std::string::npos);
    EXPECT_NE(text.find("a &amp; b"), std::string::npos);
    // Finding the escaped name above does not rule out a raw copy elsewhere in the map, so that is
    // checked separately.
    EXPECT_EQ(text.find("<A>"), std::string::npos);
    EXPECT_NE(text.find("class=\"stop\""), std::string::npos);
    EXPECT_NE(text.find("no track yet"), std::string::npos);
    // The closing tag with its newline is 7 characters long, so its last occurrence must start
    // exactly 7 before the end: nothing may follow it.
    EXPECT_EQ(text.rfind("</svg>\n"), text.size() - 7);
}

}  // namespace
}  // namespace autoplay::test
