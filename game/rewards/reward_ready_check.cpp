/*
 * Locks a rewarded button at each enable and opens it when an ad is ready. OnEnabled disables the
 * button, hides its descendants and starts the polling routine, which later switches them back on.
 * OnDisabled stops the routine, so polling does not go on for a disabled component.
 */
#include "game/rewards/reward_ready_check.h"

#include "game/ads/admob_manager.h"
#include "game/ads/ads_controller.h"
#include "platform/admob/full_screen_ad.h"

namespace game {

namespace {
// Depth first, each parent ahead of its own children: a child A holding B, followed by C, gives A,
// B, C.
void CollectDescendants(eng::SceneObject& o, std::vector<eng::Ref<eng::SceneObject>>& out) {
    for (std::size_t i = 0; i < o.ChildCount(); ++i) {
        eng::SceneObject* child = o.Child(i);
        out.emplace_back(child);
        CollectDescendants(*child, out);
    }
}
}  // namespace

bool RewardReadyCheck::AdmobRewardedReady() {
    const AdsController* ads = AdsController::Instance.Get();
    const AdmobManager* admob = ads ? ads->_admobManager.Get() : nullptr;
    // A missing controller, manager or ad slot counts as not ready, so the routine simply keeps
    // polling.
    if (!admob || admob->_rewardedAd.empty()) return false;
    const auto& ad = admob->_rewardedAd[0];
    return ad && ad->CanShowAd();
}

void RewardReadyCheck::OnCreated() {
    if (!RewardedBtn) RewardedBtn = Get<eng::Button>();
}

void RewardReadyCheck::OnEnabled() {
    if (!RewardedBtn) return;
    RewardedBtn->interactable = false;
    eng::SceneObject& button = RewardedBtn->GetObject();
    if (button.ChildCount() > 0) {
        heirarchy.clear();
        heirarchy.emplace_back(&button);
        CollectDescendants(button, heirarchy);
        // Entry 0 is the button's own object, which stays visible; hiding starts at 1.
        for (std::size_t i = 1; i < heirarchy.size(); ++i)
            if (heirarchy[i]) heirarchy[i]->SwitchOn(false);
    }
    // Started after the locking above, because with an ad already ready the routine reaches its
    // unlocking step without any wait.
    check_ = StartRoutine(CheckIfRewardReady());
}

void RewardReadyCheck::OnDisabled() {
    StopRoutine(check_);
    check_ = {};
}

eng::Routine RewardReadyCheck::CheckIfRewardReady() {
    while (!AdmobRewardedReady()) co_await eng::WaitRealSeconds(RecheckTime);
    // The button may have been destroyed during the waits, so it is checked again here.
    if (!RewardedBtn) co_return;
    RewardedBtn->interactable = true;
    if (RewardedBtn->GetObject().ChildCount() > 0)
        for (auto& entry : heirarchy)
            if (entry) entry->SwitchOn(true);
}

}  // namespace game
