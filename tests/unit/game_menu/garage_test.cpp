// The bus garage: browsing with its lock, the owned display, buying and the garage rewards.
#include <limits>

#include "menu_fixture.h"

namespace game::test {
namespace {

// Opens the garage the way a player does, through the Play button, so the vehicle panel is showing
// before a test browses or buys.
class GarageTest : public MenuTest {
  protected:
    void Open() {
        Load();
        menu->Main_Menu_Buttons("Play");
    }
    bool Shows(const char* path) {
        return On(std::string("Canvas/Vehicle_Selection_Panel/") + path);
    }
    bool NextInteractable() { return menu->NextButton->Get<eng::Button>()->interactable; }
};

TEST_F(GarageTest, BrowsingWrapsBothWaysAndStoresTheBus) {
    Open();
    ASSERT_EQ(menu->Vehicles.size(), 4u);
    // With four buses, one step back from index 0 wraps to 3.
    menu->Vehicle_Selection(-1);
    EXPECT_EQ(menu->Selected_Car_No_Int, 3) << "back from the first bus shows the last";
    EXPECT_EQ(Prefs().GetInt("Vehicle_no"), 3);
    // Prefs holds the value in memory, while Durable reads what has been saved. Browsing changes
    // the first and leaves saving for later.
    EXPECT_NE(Durable("Vehicle_no"), 3) << "not saved at once";
    // Waits out the 1.5 s browsing lock before the next step.
    Seconds(1.6);
    menu->Vehicle_Selection(1);
    EXPECT_EQ(menu->Selected_Car_No_Int, 0) << "on from the last bus shows the first";
    EXPECT_EQ(Prefs().GetInt("Vehicle_no"), 0);
    for (std::size_t i = 0; i < menu->SPECIFACTION.size(); ++i)
        EXPECT_EQ(menu->SPECIFACTION[i]->IsOn(), i == 0) << "card " << i;
}

TEST_F(GarageTest, EachStepLocksBrowsingForOneAndAHalfSeconds) {
    Open();
    ASSERT_TRUE(Press("Canvas/Vehicle_Selection_Panel/Next"));
    EXPECT_EQ(menu->Selected_Car_No_Int, 1);
    // The old bus and the garage start their "out" clips at once, with no frame run in between.
    EXPECT_EQ(menu->Vehicles[0]->Get<eng::AnimationPlayer>()->CurrentClip(), "out");
    EXPECT_EQ(menu->Garage->Get<eng::AnimationPlayer>()->CurrentClip(), "out");
    // 1.4 s is still inside the lock and the further 0.15 s passes its end at 1.5 s, so the two
    // checks enclose the duration.
    Seconds(1.4);
    EXPECT_FALSE(Press("Canvas/Vehicle_Selection_Panel/Next"));
    EXPECT_FALSE(Press("Canvas/Vehicle_Selection_Panel/Previous"));
    EXPECT_EQ(menu->Selected_Car_No_Int, 1);
    Seconds(0.15);
    EXPECT_TRUE(NextInteractable());
    EXPECT_TRUE(Press("Canvas/Vehicle_Selection_Panel/Next"));
    EXPECT_EQ(menu->Selected_Car_No_Int, 2);
}

TEST_F(GarageTest, TheNewBusDrivesInWithItsSoundHalfASecondLater) {
    Open();
    auto* sound = menu->Vehicles[2]->Get<eng::SoundSource>();
    auto* anim = menu->Vehicles[2]->Get<eng::AnimationPlayer>();
    // Setting the index directly reaches bus 2 in one step, without a first step whose lock would
    // have to be waited out.
    menu->Selected_Car_No_Int = 1;
    menu->Vehicle_Selection(1);
    Seconds(0.4);
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_NE(anim->CurrentClip(), "in");
    Seconds(0.15);
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_EQ(anim->CurrentClip(), "in");
}

TEST_F(GarageTest, FirstBusIsAlwaysOwned) {
    // Stores an explicit "locked" for the first bus, which the garage must overrule.
    Prefs().SetInt("Bus_1IsUnlock", 0);
    Open();
    EXPECT_TRUE(Shows("Select"));
    EXPECT_TRUE(Shows("Owned"));
    EXPECT_FALSE(Shows("Buy"));
    EXPECT_FALSE(Shows("Reward"));
    EXPECT_FALSE(Shows("Price"));
    menu->Vehicle_Selection(1);
    // The owned display is redrawn by a frame, so a step is needed before reading it.
    Step();
    EXPECT_FALSE(Shows("Select"));
    EXPECT_FALSE(Shows("Owned"));
    EXPECT_TRUE(Shows("Buy"));
    EXPECT_TRUE(Shows("Reward"));
    EXPECT_TRUE(Shows("Price"));
    EXPECT_EQ(Text("Canvas/Vehicle_Selection_Panel/Price"), std::to_string(menu->ShownBusPrice()));
}

// One purchase of the 1000-point second bus: the wallet before, whether the sale goes through, and
// the wallet after.
struct BuyCase {
    int points;
    bool bought;
    int pointsAfter;
};

class Buying : public GarageTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(Buying, PaysThePriceOrShowsTheNotEnoughCoinsPanel) {
    const BuyCase c = GetParam();
    Open();
    menu->Vehicle_Selection(1);
    // Guards the premise of the cases. If the price in the scene changes, the test stops here
    // instead of failing on wallet sums.
    ASSERT_EQ(menu->ShownBusPrice(), 1000);
    Prefs().SetInt("Points", c.points);
    menu->BuyFun();
    EXPECT_EQ(Prefs().GetInt("Points"), c.pointsAfter);
    EXPECT_EQ(Prefs().GetInt("Bus_2IsUnlock"), c.bought ? 1 : 0);
    EXPECT_EQ(On("Canvas/Not_Enough_Cashh_Panel"), !c.bought);
    if (c.bought) {
        // Unlike browsing, a purchase is saved at once, both the unlock and the reduced wallet.
        EXPECT_EQ(Durable("Bus_2IsUnlock"), 1);
        EXPECT_EQ(Durable("Points"), c.pointsAfter);
        Step();
        EXPECT_TRUE(Shows("Owned"));
    } else {
        // GetInt gives 0 for a missing key as well as for a stored 0, so HasKey is what proves
        // that a refused sale wrote nothing.
        EXPECT_FALSE(Prefs().HasKey("Bus_2IsUnlock"));
        ASSERT_TRUE(Press("Canvas/Not_Enough_Cashh_Panel/Close"));
        EXPECT_FALSE(On("Canvas/Not_Enough_Cashh_Panel"));
    }
}

// 1000 shows that the exact price is enough, 999 fails by one point, and 2500 leaves 1500.
INSTANTIATE_TEST_SUITE_P(Wallet, Buying,
                         ::testing::Values(BuyCase{1000, true, 0}, BuyCase{999, false, 999},
                                           BuyCase{2500, true, 1500}),
                         [](const auto& info) {
                             return "Points" + std::to_string(info.param.points);
                         });

TEST_F(GarageTest, BrowsedLockedBusStaysTheBusToDrive) {
    Open();
    menu->Vehicle_Selection(1);
    menu->Main_Menu_Buttons("V_Back");
    // Browsing alone chooses the bus. Leaving the garage does not return to an owned one, so index
    // 1 stays stored although that bus is locked.
    EXPECT_EQ(Prefs().GetInt("Vehicle_no"), 1);
}

TEST_F(GarageTest, RewardGrantsUnlockTheShownBusAndPayFiveHundred) {
    Open();
    menu->RewardShown();        // no ad facade: nothing
    menu->RewardShowCoinsMM();  // no ad facade: nothing
    EXPECT_FALSE(Prefs().HasKey("Points"));
    // Unlock keys count from one, so index 3 unlocks Bus_4.
    menu->Selected_Car_No_Int = 3;
    menu->RewardGiven();
    EXPECT_EQ(Durable("Bus_4IsUnlock"), 1);
    Prefs().SetInt("Points", 20);
    menu->RewardGivenCoinsMM();
    menu->RewardGivenCoinsMM();
    // 20 + 500 + 500 = 1020: the second grant adds to the first.
    EXPECT_EQ(Prefs().GetInt("Points"), 1020);
}

TEST_F(GarageTest, AWalletAtTheIntegerLimitsStaysThere) {
    Open();
    // Only 100 points of room are left, so adding 500 has to stop at the maximum instead of
    // overflowing.
    Prefs().SetInt("Points", std::numeric_limits<int>::max() - 100);
    menu->RewardGivenCoinsMM();
    EXPECT_EQ(Prefs().GetInt("Points"), std::numeric_limits<int>::max());
    // A price set below zero in the editor pays out when bought; the wallet stays at the top.
    menu->Selected_Car_No_Int = 2;
    menu->Vehicles[2]->Get<VehicleProperty>()->Price = -1000;
    menu->BuyFun();
    EXPECT_EQ(Durable("Bus_3IsUnlock"), 1);
    EXPECT_EQ(Durable("Points"), std::numeric_limits<int>::max());
}

TEST_F(GarageTest, PricesRiseFromZero) {
    Open();
    // Starts below zero so that the first bus, priced 0, passes the same strictly rising check as
    // the others.
    int previous = -1;
    for (std::size_t i = 0; i < menu->Vehicles.size(); ++i) {
        const int price = menu->Vehicles[i]->Get<VehicleProperty>()->Price;
        if (i == 0) {
            EXPECT_EQ(price, 0);
        }
        EXPECT_GT(price, previous);
        previous = price;
        // The unlock keys are built on the same numbering, as in Bus_2IsUnlock, so the scene order
        // and names have to agree.
        EXPECT_EQ(menu->Vehicles[i]->name, "Bus_" + std::to_string(i + 1));
    }
    EXPECT_EQ(menu->SPECIFACTION.size(), menu->Vehicles.size());
}

}  // namespace
}  // namespace game::test
