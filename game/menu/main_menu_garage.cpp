// The bus garage: browsing the buses, buying one with coins, and the two rewarded-ad
// grants of the garage (unlock the shown bus, 500 coins).
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/menu/main_menu.h"
#include "game/menu/menu_ads.h"
#include "game/menu/menu_switch.h"
#include "game/shell/saturating.h"

namespace game {

using menu::SetOn;

// The argument is a step, not a position. The old bus plays "out" and both browse buttons are
// locked; delaybusselct brings in the new bus and unlocks them, so the buttons cannot start
// another step midway.
void Main_Menu::Vehicle_Selection(int value) {
    menu::PlayClip(ShownBus(), "out");
    menu::PlayClip(Garage.Get(), "out");
    menu::SetInteractable(NextButton.Get(), false);
    menu::SetInteractable(PreviousButton.Get(), false);
    // Must run before the index changes, because the same index finds the sheet to switch off.
    SetOn(menu::At(SPECIFACTION, Selected_Car_No_Int), false);

    // Wraps at both ends. With 5 buses last is 4: from 4 a step of 1 gives 5 and wraps to 0, from
    // 0 a step of -1 wraps to 4. An index already out of range is not stepped, only brought back
    // to an end. With no buses last is -1 and an index of 0 stays 0.
    const int last = static_cast<int>(Vehicles.size()) - 1;
    if (Selected_Car_No_Int >= 0 && Selected_Car_No_Int <= last) Selected_Car_No_Int += value;
    if (Selected_Car_No_Int > last) {
        Selected_Car_No_Int = 0;
    } else if (Selected_Car_No_Int < 0) {
        Selected_Car_No_Int = last;
    }

    SetOn(menu::At(SPECIFACTION, Selected_Car_No_Int), true);
    StartRoutine(delaybusselct());
    Store().SetInt("Vehicle_no", Selected_Car_No_Int);
}

eng::Routine Main_Menu::delaybusselct() {
    co_await eng::WaitSeconds(0.5);
    // Looked up after the wait, so the clip and sound go to the bus shown at that moment.
    eng::SceneObject* bus = ShownBus();
    menu::PlayClip(bus, "in");
    menu::PlaySound(bus);
    co_await eng::WaitSeconds(1);
    menu::SetInteractable(NextButton.Get(), true);
    menu::SetInteractable(PreviousButton.Get(), true);
}

void Main_Menu::BuyFun() {
    eng::SceneObject* bus = ShownBus();
    if (!bus) {
        eng::Log::Error("Main_Menu: no bus at garage position " +
                        std::to_string(Selected_Car_No_Int));
        return;
    }
    eng::Prefs& prefs = Store();
    const int price = ShownBusPrice();
    const int points = prefs.GetInt("Points");
    // Points equal to the price are enough: 500 points buy a bus priced 500 and leave 0.
    if (points < price) {
        SetOn(Not_Enough_Cashh_Panel, true);
        return;
    }
    // Ownership is flushed before the coins are taken. If the game stops between the two flushes,
    // the player keeps the bus rather than losing coins for nothing.
    prefs.SetInt(OwnershipKey(*bus), 1);
    prefs.Flush();
    prefs.SetInt("Points", SaturatingSub(prefs.GetInt("Points"), price));
    prefs.Flush();
}

// The select button moves on through the dispatcher ("Select").
void Main_Menu::SelectFun() {}

void Main_Menu::RewardShown() {
    if (!menu_ads::FacadeExists()) return;
    eng::Ref<Main_Menu> self(this);
    menu_ads::ShowRewardedAd_All(0, [self] {
        if (Main_Menu* m = self.Get()) m->RewardGiven();
    });
}

// Grants the bus on show when the reward arrives, without touching the coins.
void Main_Menu::RewardGiven() {
    eng::SceneObject* bus = ShownBus();
    if (!bus) return;
    eng::Prefs& prefs = Store();
    prefs.SetInt(OwnershipKey(*bus), 1);
    prefs.Flush();
}

void Main_Menu::RewardShowCoinsMM() {
    if (!menu_ads::FacadeExists()) return;
    eng::Ref<Main_Menu> self(this);
    menu_ads::ShowRewardedAd_All(0, [self] {
        if (Main_Menu* m = self.Get()) m->RewardGivenCoinsMM();
    });
}

// The saturating sum stops at the limit of the integer type, so a very large balance cannot wrap
// to a negative one.
void Main_Menu::RewardGivenCoinsMM() {
    eng::Prefs& prefs = Store();
    prefs.SetInt("Points",
                 SaturatingAdd(prefs.GetInt("Points"), 500));  // durable with the next flush
}

}  // namespace game
