#include <gtest/gtest.h>

#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "game/register_types.h"
#include "game/services/att_permission_request.h"
#include "game/services/in_app_review.h"
#include "tests/unit/game_services/services_fixture.h"

namespace game {
namespace {

BUS_TEST_TYPES(&RegisterGameTypes);

class HoldersTest : public ServicesTest {
  protected:
    ~HoldersTest() override { InAppReview::Instance = nullptr; }
};

TEST_F(HoldersTest, TrackingStepCompletesOnceByItsUnscaledTimeOut) {
    auto& att = Make<AttPermissionRequest>();
    int raised = 0;
    const auto id = AttPermissionRequest::OnAttUpdated.AddListener([&] { ++raised; });
    Advance(5);
    EXPECT_EQ(raised, 0) << "inert until started";
    EXPECT_FALSE(AttPermissionRequest::AuthorizationDenied);

    engine.SetTimeScale(0);
    att.StartRoutine(att.WaitForATTTimeout());
    Advance(2.9);
    EXPECT_EQ(raised, 0);
    Advance(0.2);
    EXPECT_EQ(raised, 1) << "real time runs at time scale 0";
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
    review.audioManager.PlaySound(&clip);  // no source yet
    review.audioManager.audioSource = &source;
    review.audioManager.PlaySound(nullptr);
    EXPECT_FALSE(source.IsPlaying());
    review.audioManager.PlaySound(&clip);
    EXPECT_TRUE(source.IsPlaying());
    review.ui.SetSelectedStars(7);
    EXPECT_EQ(review.ui.SelectedStars(), 7);
}

}  // namespace
}  // namespace game
