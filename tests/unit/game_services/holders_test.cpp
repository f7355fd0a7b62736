/*
 * Covers three small service components: the tracking permission step with its time-out, the
 * in-app review holder with its sounds and stars, and the remote config entry. The first two tests
 * build the components in code and step the engine; the last loads a scene written as JSON and
 * checks that its references and enum values land in the right fields.
 */
#include <gtest/gtest.h>

#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/ui/text_label.h"
#include "game/register_types.h"
#include "game/services/att_permission_request.h"
#include "game/services/firebase_remote_config_handler.h"
#include "game/services/in_app_review.h"
#include "tests/unit/game_services/services_fixture.h"

namespace game {
namespace {

BUS_TEST_TYPES(&RegisterGameTypes);

class HoldersTest : public ServicesTest {
  protected:
};

TEST_F(HoldersTest, TrackingStepCompletesOnceByItsUnscaledTimeOut) {
    auto& att = Make<AttPermissionRequest>();
    int raised = 0;
    // The event is static and the listener captures a local by reference, so it has to be removed
    // before the test returns. The id is kept for that.
    const auto id = AttPermissionRequest::OnAttUpdated.AddListener([&] { ++raised; });
    Advance(5);
    EXPECT_EQ(raised, 0) << "inert until started";
    EXPECT_FALSE(AttPermissionRequest::AuthorizationDenied);

    engine.SetTimeScale(0);
    att.StartRoutine(att.WaitForATTTimeout());
    // The time-out is bracketed, 2.9 seconds before and 3.1 after, so it lies at about three
    // seconds of real time.
    Advance(2.9);
    EXPECT_EQ(raised, 0);
    Advance(0.2);
    EXPECT_EQ(raised, 1) << "real time runs at time scale 0";
    // Completing by hand after the time-out must not raise the event a second time.
    att.CompleteATT();
    EXPECT_EQ(raised, 1);
    AttPermissionRequest::OnAttUpdated.RemoveListener(id);
}

TEST_F(HoldersTest, ReviewKeepsOneInstanceAndPlaysOnlyWithSourceAndClip) {
    auto& review = Make<InAppReview>("Review");
    Make<InAppReview>("Review2");
    Advance(0.1);
    EXPECT_EQ(InAppReview::Instance.Get(), &review);
    EXPECT_EQ(engine.FindComponent<InAppReview>(true), &review);

    auto& source = Make<eng::SoundSource>("Source");
    auto& clip = Make<eng::SoundClip>("Click");
    // With the source or the clip missing, PlaySound has to return quietly; the source starts on
    // the first call that has both.
    review.audioManager.PlaySound(&clip);  // no source yet
    review.audioManager.audioSource = &source;
    review.audioManager.PlaySound(nullptr);
    EXPECT_FALSE(source.IsPlaying());
    review.audioManager.PlaySound(&clip);
    EXPECT_TRUE(source.IsPlaying());
    // The number is kept as given, with no upper limit applied.
    review.ui.SetSelectedStars(7);
    EXPECT_EQ(review.ui.SelectedStars(), 7);
}

// The scene wires the review dialog's parts and sounds, and the type of each configurable
// entry.
TEST_F(HoldersTest, SceneDataFillsTheReviewRecordsAndTheEntryTypes) {
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before the scene is loaded. Each ref names an object's id, not its name, and dotted field
    // names reach into the nested ui and audioManager records.
    std::ofstream(dir.Path() / "scenes" / "Two.json") << R"({"objects": [
        {"name": "Dialog", "id": "dialog"},
        {"name": "Star1", "id": "star1"}, {"name": "Star2", "id": "star2"},
        {"name": "Title", "id": "title", "components": [{"type": "TextLabel"}]},
        {"name": "Sfx", "id": "sfx", "components": [{"type": "SoundSource"}]},
        {"name": "Happy", "id": "happy", "components": [{"type": "SoundClip"}]},
        {"name": "Review", "components": [{"type": "InAppReview", "fields": {
            "ui.reviewDialog": {"ref": "dialog"}, "ui.Title": {"ref": "title"},
            "ui.stars": [{"ref": "star1"}, {"ref": "star2"}],
            "audioManager.audioSource": {"ref": "sfx"},
            "audioManager.happyClip": {"ref": "happy"}}}]},
        {"name": "Entry", "components": [{"type": "remoteData", "fields": {
            "key": "gap", "valueType": 1, "_lastValueType": 2}}]}]})";
    ASSERT_TRUE(engine.LoadSceneNow("Two"));
    auto* review = engine.FindComponent<InAppReview>(true);
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->ui.reviewDialog->name, "Dialog");
    ASSERT_TRUE(review->ui.Title);
    EXPECT_EQ(review->ui.Title->GetObject().name, "Title");
    ASSERT_EQ(review->ui.stars.size(), 2u);
    EXPECT_EQ(review->ui.stars[1]->name, "Star2");
    // Plays only if both references, the clip and the source, were resolved by the load.
    review->audioManager.PlaySound(review->audioManager.happyClip);
    EXPECT_TRUE(review->audioManager.audioSource->IsPlaying());

    auto* entry = engine.FindComponent<remoteData>(true);
    ASSERT_NE(entry, nullptr);
    // The scene stores enums as numbers: 1 becomes Number and 2 becomes Bool.
    EXPECT_EQ(entry->valueType, remoteData::Type::Number);
    EXPECT_EQ(entry->_lastValueType, remoteData::Type::Bool);
}

}  // namespace
}  // namespace game
