// The component types of this module, with their scene-editor fields and bound operations.
#include "game/rewards/register_types.h"
#include <optional>
#include <variant>
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect/registry.h"
#include "engine/device/device.h"
#include "engine/prefs/prefs_service.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "game/menu/main_menu.h"
#include "game/rewards/daily_rewards.h"
#include "game/rewards/local_date.h"
#include "game/rewards/reward_button_lvls.h"
#include "game/rewards/reward_given.h"
#include "game/rewards/reward_ready_check.h"
#include "game/rewards/weather_unlock.h"

namespace game {

namespace {

// Each overload takes the TypeBuilder of one component type, which is how the right list is picked
// for it. The fields here run in the class's declaration order, from claimButton to currentDay, so
// a new field belongs at the same place in both.
void Describe([[maybe_unused]] eng::TypeBuilder<DailyRewards>& r) {
    BUS_FIELD(r, claimButton);
    BUS_FIELD(r, dailyRewardPanel);
    BUS_FIELD(r, resultPanel);
    BUS_FIELD(r, resultText);
    BUS_FIELD(r, resultPanelDuration);
    BUS_FIELD(r, dayText);
    BUS_FIELD(r, rewardText);
    BUS_FIELD(r, day1Coins);
    BUS_FIELD(r, day2Coins);
    BUS_FIELD(r, day3Coins);
    BUS_FIELD(r, day4Coins);
    BUS_FIELD(r, day5Coins);
    BUS_FIELD(r, day6Coins);
    BUS_FIELD(r, day7VehicleIndex);
    BUS_FIELD(r, dayRewardObjects);
    BUS_FIELD(r, dullAlpha);
    BUS_FIELD(r, currentDay);
    BUS_METHOD(r, ClaimReward);
    BUS_METHOD(r, RefreshDailyReward);
    BUS_METHOD(r, ResetDailyRewards);
    BUS_METHOD(r, GetCurrentDay);
    BUS_METHOD(r, CanClaimToday);
    BUS_METHOD(r, UnlockNextDay7Vehicle);
    BUS_METHOD(r, AddCoins);
    BUS_METHOD(r, EnsureFirstVehicleUnlocked);
    BUS_METHOD(r, LoadRewardState);
    BUS_METHOD(r, UpdateUI);
    BUS_METHOD(r, UpdateDayObjects);
    BUS_METHOD(r, UpdateTexts);
    BUS_METHOD(r, SetObjectColor);
    BUS_METHOD(r, ShowResultPanel);
    BUS_METHOD(r, ResultPanelRoutine);
}

// The grid a rewarded level button belongs to, stored as its number (0 none, 1, 2).
eng::FieldInfo ModeField() {
    // currentMode is an enum, so its entry is built by hand and carries the value as a plain int
    // in both directions.
    eng::FieldInfo f;
    f.name = "currentMode";
    f.kind = eng::FieldKind::Int;
    // The cast down to Reward_Given is unchecked, so this entry may be added only to that type's
    // builder.
    f.get = [](const eng::Component* c, std::size_t) {
        return eng::Value(static_cast<int>(static_cast<const Reward_Given*>(c)->currentMode));
    };
    f.set = [](eng::Component* c, std::size_t, const eng::Value& v) {
        // get_if gives null when the Value holds anything other than an int, so such a value is
        // refused and not converted.
        const int* n = std::get_if<int>(&v);
        // Only 0 to 2 name a GameMode: 2 is stored as Mode2, while 3 or -1 returns false and
        // leaves currentMode as it was. A further mode needs this upper bound raised as well.
        if (!n || *n < 0 || *n > 2) return false;
        static_cast<Reward_Given*>(c)->currentMode = static_cast<GameMode>(*n);
        return true;
    };
    return f;
}

void Describe(eng::TypeBuilder<Reward_Given>& r) {
    // Added ahead of LVLNUM to match the order of the members in the class.
    r.AddField(ModeField());
    BUS_FIELD(r, LVLNUM);
    BUS_METHOD(r, ShowReward);
    BUS_METHOD(r, OnRewardGiven);
}

void Describe(eng::TypeBuilder<Reward_Button_Lvls>& r) {
    BUS_FIELD(r, Btn_Num);
    BUS_METHOD(r, Reward_Lvl_ShowGiven);
}

void Describe(eng::TypeBuilder<WeatherUnlock>& r) {
    BUS_FIELD(r, Weather);
    BUS_METHOD(r, Weather_Unlock_Add);
    BUS_METHOD(r, WeatherUnlock1);
}

void Describe(eng::TypeBuilder<RewardReadyCheck>& r) {
    BUS_FIELD(r, RewardedBtn);
    BUS_FIELD(r, RecheckTime);
    // OnEnabled rebuilds this list whenever the button has children, so entries set in the scene
    // last only for a childless button, where the routine does not read them.
    BUS_FIELD(r, heirarchy);
}

}  // namespace

// Each type named here has its Describe overload above; a new component in this folder needs both.
void RegisterRewardsTypes(eng::Registry& registry) {
    BUS_TYPE(registry, DailyRewards);
    BUS_TYPE(registry, Reward_Given);
    BUS_TYPE(registry, Reward_Button_Lvls);
    BUS_TYPE(registry, WeatherUnlock);
    BUS_TYPE(registry, RewardReadyCheck);
}

}  // namespace game
