#pragma once
// DailyRewards: the seven-day reward calendar. Once per local calendar day the player claims
// the current cycle day: coins on days 1-6, the next bus of the garage on day 7; the cycle
// then advances and wraps from 7 to 1. Missed days do not reset it. The local date comes
// from the Device service ("yyyy-MM-dd"), so tests and the runner can set it.
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/objects/component.h"
#include "engine/core/objects/per_engine.h"
#include "engine/core/objects/ref.h"
#include "engine/core/objects/scene_object.h"
#include "engine/core/routines/routine.h"

namespace eng {
class Button;
class Prefs;
class TextLabel;
}  // namespace eng

namespace game {

class DailyRewards : public eng::Component {
  public:
    static eng::PerEngine<eng::Ref<DailyRewards>> Instance;

    static constexpr const char* CurrentDayKey = "DailyReward_CurrentDay";
    static constexpr const char* LastClaimDateKey = "DailyReward_LastClaimDate";
    static constexpr const char* NextDay7VehicleKey = "DailyReward_NextVehicle";

    // Scene-editor fields, in declaration order.
    eng::Ref<eng::Button> claimButton;
    eng::Ref<eng::SceneObject> dailyRewardPanel;
    eng::Ref<eng::SceneObject> resultPanel;
    eng::Ref<eng::TextLabel> resultText;
    float resultPanelDuration = 2;
    eng::Ref<eng::TextLabel> dayText;
    eng::Ref<eng::TextLabel> rewardText;
    int day1Coins = 100;
    int day2Coins = 200;
    int day3Coins = 250;
    int day4Coins = 300;
    int day5Coins = 400;
    int day6Coins = 500;
    int day7VehicleIndex = 1;
    std::vector<eng::Ref<eng::SceneObject>> dayRewardObjects;
    float dullAlpha = 0.45f;
    int currentDay = 1;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFirstFrame() override;

    // Scene-bound operations.
    void ClaimReward();
    void RefreshDailyReward();
    void ResetDailyRewards();

    int GetCurrentDay() const { return currentDay; }
    bool CanClaimToday();
    // The unlocked bus's index in the menu's bus list, or -1.
    int UnlockNextDay7Vehicle();
    void AddCoins(int amount);
    void EnsureFirstVehicleUnlocked();
    void LoadRewardState();
    void UpdateUI();
    void UpdateDayObjects();
    void UpdateTexts();
    void SetObjectColor(eng::SceneObject* obj, bool isCurrentDay);
    void ShowResultPanel(std::string message);
    eng::Routine ResultPanelRoutine(std::string message);

  private:
    eng::Prefs& Store() const;
    // Coins of cycle day 1-6; 0 for any other day.
    int CoinsOfDay(int day) const;

    eng::RoutineHandle resultRoutine_;
    eng::ListenerId claimListener_ = 0;
};

}  // namespace game
