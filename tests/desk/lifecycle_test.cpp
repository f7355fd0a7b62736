// The window's lifecycle reaches the game as a phone app's: once per change, pause before
// unfocus going away, resume before focus coming back.
#include "sdl_host/lifecycle.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "tests/support/test_engine.h"

namespace {

struct Recorder : eng::Component {
    std::string* out = nullptr;
    void OnAppPause(bool paused) override { *out += paused ? "pause " : "resume "; }
    void OnAppFocus(bool focused) override { *out += focused ? "focus " : "unfocus "; }
};

TEST(Lifecycle, HiddenOrUnfocusedIsTheBackgroundOnce) {
    test_support::PhoneEngine engine;
    std::string heard;
    engine.CreateObject("App").Add<Recorder>().out = &heard;
    engine.Step(1.f / 60);
    host::Lifecycle life;
    life.Focus(engine, false);  // another window takes the focus
    life.Hidden(engine, true);  // then this one is minimised: still the same background
    EXPECT_EQ(heard, "pause unfocus ");
    life.Hidden(engine, false);  // shown again, but without the focus yet
    EXPECT_EQ(heard, "pause unfocus ");
    life.Focus(engine, true);
    EXPECT_EQ(heard, "pause unfocus resume focus ");
    EXPECT_FALSE(life.InBackground());
    life.Focus(engine, true);  // nothing changed: nothing sent
    EXPECT_EQ(heard, "pause unfocus resume focus ");
}

}  // namespace
