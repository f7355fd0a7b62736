#pragma once
// Testingads: the ad test panel. Each operation is bound to one of its buttons and calls one
// operation of the ad facade, or of the AdMob adapter through the facade's reference; the
// rewarded ones hand over REWARD, which writes "REWARDED" to the log as an error line. Two
// seconds of game time after its first frame the panel shows whether the facade runs in
// test mode. It holds no state of its own.
#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"
#include "engine/core/routines/routine.h"
#include "engine/ui/text_label.h"

namespace game {

class Testingads : public eng::Component {
  public:
    eng::Ref<eng::TextLabel> adstext;
    eng::Ref<eng::TextLabel> Remotetext;     // nothing writes it
    eng::Ref<eng::TextLabel> NotRemotetext;  // nothing writes it

    void OnFirstFrame() override;
    eng::Routine ShowTestMode();

    void ShowBanner_Admob(int index);
    void HideBanner_Admob(int index);
    void HideBanner_All();
    void DestroyBanner_Admob(int index);
    void ShowInterStitial_Admob();
    void ShowInterStitialLoading_Admob();
    void ShowRewarded_Admob();
    void ShowRewardedLoading_Admob();
    void ShowRewardedInterstitial_Admob();
    void ShowRewardedInterstitialLoading_Admob();
    void ShowInterStitial_All();
    void ShowInterStitial_Loading_All();
    void ShowRewarded_All();
    void ShowRewardedAd_Loading_All();
    void ShowBanner_MAX(int index);
    void HideBanner_MAX(int index);
    void ShowInterStitial_MAX();
    void ShowInterStitial_Loading_MAX();
    void ShowRewarded_MAX();
    void ShowRewardedLoading_Max();
    void ShowDebugger_Max();
    void REWARD();
    void TargetFunction() {}
};

}  // namespace game
