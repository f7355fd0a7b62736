#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "tests/support/test_engine.h"

namespace eng::test {

// An engine with a 1000 x 500 screen and helpers that build UI objects.
class UiTest : public ::testing::Test {
  protected:
    UiTest() { engine.Get<Screen>().SetSize(1000, 500); }

    // An object with a LayoutRect placed by anchors and offsets.
    LayoutRect& MakeRect(std::string name, SceneObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                         Vec2 offsetMin = {}, Vec2 offsetMax = {}) {
        SceneObject& o = engine.CreateObject(std::move(name), parent);
        auto& r = o.Add<LayoutRect>();
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.offsetMin = offsetMin;
        r.offsetMax = offsetMax;
        return r;
    }
    // A button filling the given screen-pixel box of its parent.
    Button& ButtonAt(std::string name, SceneObject* parent, Vec2 min, Vec2 max) {
        LayoutRect& r = MakeRect(std::move(name), parent, {0, 0}, {0, 0}, min, max);
        return r.GetObject().Add<Button>();
    }

    test_support::ServicedEngine engine;
};

}  // namespace eng::test
