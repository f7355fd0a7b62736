// Timelines and animation events as scene files write them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/anim/animation_player.h"
#include "engine/anim/animator.h"
#include "engine/anim/timeline.h"
#include "engine/core/engine.h"
#include "tests/support/test_engine.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// The cut-scene's signal at 0.5 s plays the door clip; the clip's end event switches the
// door animator's "DoorOpen" on; the cut-scene's end stops a second timeline.
constexpr const char* kScene = R"({"objects": [
  {"name": "Door", "id": "door", "components": [
    {"type": "Animator", "fields": {"states": ["Closed", "Open"],
      "transitionWhen": ["DoorOpen"], "transitionTo": ["Open"]}},
    {"type": "AnimationPlayer", "fields": {"clipNames": ["open"], "clipLengths": [0.3]}},
    {"type": "AnimationEvent", "fields": {"clip": "open", "time": 0.3,
      "onEvent": [{"target": "door", "call": "Animator.SetBoolTrue", "arg": "DoorOpen"}]}}]},
  {"name": "Music", "id": "music", "components": [
    {"type": "Timeline", "fields": {"duration": 100}}]},
  {"name": "Intro", "id": "intro", "components": [
    {"type": "Timeline", "fields": {"duration": 1,
      "onStopped": [{"target": "music", "call": "Timeline.Stop"}]}},
    {"type": "TimelineSignal", "fields": {"time": 0.5,
      "onSignal": [{"target": "door", "call": "AnimationPlayer.Play", "arg": "open"}]}}]}
]})";

TEST(AnimSceneTest, SignalsEventsAndStoppedBindingsFromSceneData) {
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's files.
    const fs::path root = fs::temp_directory_path() / ("anim_scene_" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the engine reads it.
    std::ofstream(root / "scenes" / "Cut.json") << kScene;
    test_support::ServicedEngine engine;
    engine.SetAssetRoot(root);
    engine.SetBuildList({"Cut"});
    ASSERT_TRUE(engine.LoadSceneNow("Cut")) << engine.LastSceneError();
    // The scene is already loaded, so the files can go; the frames below run on the objects in
    // memory.
    fs::remove_all(root);

    // The roots are taken by their position in the scene text: Door is 0, Music 1 and Intro 2.
    // Reordering the objects there breaks these indices.
    SceneObject* door = engine.Roots()[0];
    auto* animator = door->Get<Animator>();
    auto* music = engine.Roots()[1]->Get<Timeline>();
    auto* intro = engine.Roots()[2]->Get<Timeline>();
    ASSERT_TRUE(animator && music && intro);
    EXPECT_TRUE(music->Playing());
    EXPECT_EQ(animator->CurrentState(), "Closed");
    // The signal at 0.5 s starts the 0.3 s clip, whose end event is due at about 0.8 s; the ninth
    // frame leaves room for the animator to take its transition. The intro lasts 1 s, so it has
    // not yet stopped the music.
    for (int i = 0; i < 9; ++i) engine.Step(0.1f);  // 0.9 s: the door clip has ended
    EXPECT_EQ(animator->CurrentState(), "Open");
    EXPECT_TRUE(music->Playing());
    // The tenth frame brings the intro to its 1 s end. The music lasts 100 s, so only the intro's
    // stopped binding can have ended it this early.
    engine.Step(0.1f);
    EXPECT_FALSE(intro->Playing());
    EXPECT_FALSE(music->Playing());
}

}  // namespace
}  // namespace eng
