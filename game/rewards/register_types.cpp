// The component types of this module, with their scene-editor fields and bound operations.
#include "game/rewards/register_types.h"
#include <optional>
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/device/device.h"
#include "engine/prefs/prefs_service.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "game/menu/main_menu.h"
#include "game/rewards/daily_rewards.h"
#include "game/rewards/local_date.h"

namespace game {

namespace {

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
    BUS_METHOD(r, ShowResultPanel);
    BUS_METHOD(r, ResultPanelRoutine);
}

}  // namespace

void RegisterRewardsTypes(eng::Registry& registry) {
    BUS_TYPE(registry, DailyRewards);
}

}  // namespace game
