// The menu's ad calls, in the order the ad facade hears them. A bare facade has no
// networks, so nothing is ever shown and no reward is granted.
#include <utility>

#include "menu_fixture.h"

namespace game::test {
namespace {

using Requests = std::vector<std::string>;

class MenuAdsTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        auto& ads = engine.CreateObject("Ads").Add<AdsController>();
        ads.requestObserver = [this](std::string_view r) { requests.emplace_back(r); };
    }
    Requests Take() { return std::exchange(requests, {}); }

    Requests requests;
};

const Requests kMenuBanners{"HideAllBanners_Max", "ShowBannerAd_Max 0", "ShowBannerAd_Max 1"};
const Requests kLoadingBanners{"HideAllBanners_Max", "ShowBannerAd_Max 0", "ShowBannerAd_Max 2",
                               "ShowInterstitialAd_Loading_All 0"};

TEST_F(MenuAdsTest, FirstFrameShowsTheMenuBanners) {
    Load();
    EXPECT_EQ(Take(), kMenuBanners);
}

TEST_F(MenuAdsTest, NextLevelShortcutLoadsFirstAndLeavesTheMenuBannersUp) {
    Prefs().SetInt("Next_Level", 1);
    Prefs().SetInt("level", 2);
    Load();
    Requests want = kLoadingBanners;
    want.insert(want.end(), kMenuBanners.begin(), kMenuBanners.end());
    EXPECT_EQ(Take(), want);
}

TEST_F(MenuAdsTest, BoundControlsAskTheFacade) {
    Load();
    Take();
    const struct {
        const char* press;
        Requests heard;
    } cases[] = {
        {"Canvas/Main_Menu_Panel/ShowAd", {"ShowInterstitialAd_Loading_All 0"}},
        {"Canvas/SkipBtn", {"ShowRewardedAd_All 0"}},
        // These two wait for AdMob's rewarded ad, which a bare facade never has.
        {"Canvas/Vehicle_Selection_Panel/Reward", {}},
        {"Canvas/Vehicle_Selection_Panel/Coins", {}},
        {"Canvas/Mode_Selection_Panel/Mode2Unlock", {"ShowRewardedAd_All 0"}},
        {"Canvas/Player_Selection_Panel/Save", {"ShowInterstitialAd_Loading_All 0"}},
        {"Canvas/Perofile_Info_Panel/Save", {"ShowInterstitialAd_Loading_All 0"}},
        {"Canvas/Weather_Selection_Panel/PlayGame", kLoadingBanners},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press);
        eng::SceneObject* o = Find(c.press);
        ASSERT_NE(o, nullptr);
        o->Parent()->SwitchOn(true);
        o->SwitchOn(true);
        EXPECT_EQ(Press(c.press), !c.heard.empty()) << "pressable";
        EXPECT_EQ(Take(), c.heard);
    }
    // Buying also brings the menu banners back, whether or not the coins sufficed.
    menu->Vehicle_Selection_Panel->SwitchOn(true);
    menu->Selected_Car_No_Int = 1;
    Step();
    ASSERT_TRUE(Press("Canvas/Vehicle_Selection_Panel/Buy"));
    EXPECT_EQ(Take(), kMenuBanners);
    // No ad was shown, so nothing was granted.
    EXPECT_TRUE(On("Canvas/SkipBtn")) << "the skip reward hides it";
    EXPECT_FALSE(Prefs().HasKey("Bus_2IsUnlock"));
    EXPECT_FALSE(Prefs().HasKey("modeoffroad"));
    EXPECT_EQ(Prefs().GetInt("Points"), 0);
}

}  // namespace
}  // namespace game::test
