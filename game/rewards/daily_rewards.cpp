/*
 * Runs a seven-day reward cycle: days 1 to 6 pay coins, day 7 unlocks a bus from the live menu's
 * list. The prefs hold the day to claim next, the date of the last claim and the next bus index,
 * while currentDay is the working copy that the UI draws from. LoadRewardState therefore has to
 * run before UpdateUI. A claim pays for currentDay, stores the date and the advanced day, redraws,
 * and then shows a timed result panel.
 */
#include "game/rewards/daily_rewards.h"

#include <optional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/prefs/prefs_service.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "game/menu/main_menu.h"
#include "game/rewards/local_date.h"
#include "game/shell/saturating.h"

namespace game {

eng::PerEngine<eng::Ref<DailyRewards>> DailyRewards::Instance;

namespace {

// Today's local date from the device; empty (with an error) when the device reports
// something that is not a date, so no claim stores a date that would break the cycle.
std::optional<LocalDate> Today(eng::Engine& engine) {
    const std::string& text = engine.Get<eng::Device>().localDate;
    std::optional<LocalDate> today = ParseLocalDate(text);
    if (!today)
        eng::Log::Error("DailyRewards: the device's local date \"" + text + "\" is not a date");
    return today;
}

// Has to give the same key as Main_Menu's OwnershipKey, or the garage would not see the unlock: a
// bus named "City" gives "CityIsUnlock". Renaming a bus object therefore loses its stored
// ownership.
std::string OwnershipKey(const eng::SceneObject& bus) {
    return bus.name + "IsUnlock";
}

}  // namespace

eng::Prefs& DailyRewards::Store() const {
    return eng::PrefsOf(GetEngine());
}

void DailyRewards::OnCreated() {
    Instance = this;
}

// Pairs with OnDisabled, which removes the listener. Without that, switching the component off and
// on would leave two listeners and one click would call ClaimReward twice.
void DailyRewards::OnEnabled() {
    if (eng::Button* b = claimButton.Get())
        claimListener_ = b->onClick.AddListener([this] { ClaimReward(); });
}

void DailyRewards::OnDisabled() {
    if (eng::Button* b = claimButton.Get(); b && claimListener_)
        b->onClick.RemoveListener(claimListener_);
    // Zero means no listener is held, so a second OnDisabled removes nothing.
    claimListener_ = 0;
}

void DailyRewards::OnFirstFrame() {
    LoadRewardState();
    UpdateUI();
    EnsureFirstVehicleUnlocked();
    const bool canClaim = CanClaimToday();
    if (eng::SceneObject* p = dailyRewardPanel.Get()) p->SwitchOn(canClaim);
    if (eng::SceneObject* p = resultPanel.Get()) p->SwitchOn(false);
}

bool DailyRewards::CanClaimToday() {
    const std::optional<LocalDate> today = Today(GetEngine());
    // Without a readable device date nothing can be claimed.
    if (!today) return false;
    const std::optional<LocalDate> last = ParseLocalDate(Store().GetString(LastClaimDateKey));
    // A missing or unreadable stored date counts as never claimed. The test is for a different
    // day, not a later one, so a claim is also possible after the clock was set back.
    return !last || *last != *today;
}

void DailyRewards::LoadRewardState() {
    eng::Prefs& prefs = Store();
    // Missed days do not break the cycle: with day 4 stored, day 4 is still next after a week
    // away.
    currentDay = prefs.GetInt(CurrentDayKey, 1);
    const std::optional<LocalDate> last = ParseLocalDate(prefs.GetString(LastClaimDateKey));
    if (!last) {
        currentDay = 1;
        return;
    }
    // A last claim after today means the clock was set back: start the cycle again.
    const std::optional<LocalDate> today = Today(GetEngine());
    // Only the member is reset here; the stored day is rewritten by the next claim.
    if (today && *last > *today) currentDay = 1;
}

int DailyRewards::CoinsOfDay(int day) const {
    switch (day) {
        case 1:
            return day1Coins;
        case 2:
            return day2Coins;
        case 3:
            return day3Coins;
        case 4:
            return day4Coins;
        case 5:
            return day5Coins;
        case 6:
            return day6Coins;
        default:
            return 0;
    }
}

void DailyRewards::ClaimReward() {
    // Checked again at the click, so a repeated call on the same day pays nothing and just
    // redraws.
    if (!CanClaimToday()) {
        eng::Log::Info("Daily Reward already claimed today.");
        UpdateUI();
        return;
    }
    // CanClaimToday returns true only when the device's date parses, and the dereference of today
    // below relies on that.
    const std::optional<LocalDate> today = Today(GetEngine());
    eng::Log::Info("Claiming Daily Reward Day: " + std::to_string(currentDay));

    std::string message;
    if (currentDay >= 1 && currentDay <= 6) {
        const int amount = CoinsOfDay(currentDay);
        AddCoins(amount);
        message = "You Claimed " + std::to_string(amount) + " Coins!";
    } else if (currentDay == 7) {
        const int i = UnlockNextDay7Vehicle();
        message = i >= 0 ? "You Unlocked Bus " + std::to_string(i) + "!"
                         : "All Buses Are Already Unlocked!";
    }

    eng::Prefs& prefs = Store();
    prefs.SetString(LastClaimDateKey, FormatLocalDate(*today));
    // The reward above used the day before this step. Day 6 becomes 7, and day 7 becomes 8 and
    // wraps to 1. The saturating add keeps a huge stored day from overflowing, and it wraps to 1
    // too.
    currentDay = SaturatingAdd(currentDay, 1);
    if (currentDay > 7) {
        currentDay = 1;
        eng::Log::Info("7 Day Daily Reward completed. Restarting from Day 1.");
    }
    prefs.SetInt(CurrentDayKey, currentDay);
    prefs.Flush();

    // Redrawn after the advance, so the tiles and texts already show the next day while the
    // message still tells what was just claimed.
    UpdateUI();
    ShowResultPanel(std::move(message));
}

void DailyRewards::AddCoins(int amount) {
    eng::Prefs& prefs = Store();
    // A balance near the int limit stops at the limit instead of overflowing to a negative number.
    const int total = SaturatingAdd(prefs.GetInt("Points"), amount);
    prefs.SetInt("Points", total);
    prefs.Flush();
    eng::Log::Info("Daily Reward Coins Added: " + std::to_string(amount));
    eng::Log::Info("Total Points: " + std::to_string(total));
}

int DailyRewards::UnlockNextDay7Vehicle() {
    Main_Menu* menu = Main_Menu::instance.Get();
    if (!menu) {
        eng::Log::Error("Main_Menu.instance is NULL!");
        return -1;
    }
    const auto& buses = menu->Vehicles;
    const int count = static_cast<int>(buses.size());
    // Index 0 is the bus everyone owns, so at least two entries are needed for a day 7 prize.
    if (count < 2) {
        eng::Log::Warning("No additional Day 7 vehicles available.");
        return -1;
    }
    EnsureFirstVehicleUnlocked();

    eng::Prefs& prefs = Store();
    const int n = prefs.GetInt(NextDay7VehicleKey, 1);
    // Index 0 and values outside the list fall back to 1. With 4 buses, successive day 7 claims
    // use 1, 2, 3 and then 1 again; a stored 5, left from a longer list, also gives 1.
    const int i = n > 1 && n < count ? n : 1;
    eng::SceneObject* bus = buses[static_cast<std::size_t>(i)].Get();
    if (!bus) {
        eng::Log::Error("Day 7 Vehicle is NULL at index: " + std::to_string(i));
        return -1;
    }
    prefs.SetInt(OwnershipKey(*bus), 1);
    eng::Log::Info("Day 7 Vehicle Unlocked: " + bus->name + " | Index: " + std::to_string(i));
    prefs.SetInt(NextDay7VehicleKey, i + 1 < count ? i + 1 : 1);
    prefs.Flush();
    return i;
}

// Writes the flag on each call without reading it first; repeating it changes nothing. Without a
// menu or a first bus it does nothing.
void DailyRewards::EnsureFirstVehicleUnlocked() {
    Main_Menu* menu = Main_Menu::instance.Get();
    if (!menu || menu->Vehicles.empty()) return;
    eng::SceneObject* first = menu->Vehicles.front().Get();
    if (!first) return;
    eng::Prefs& prefs = Store();
    prefs.SetInt(OwnershipKey(*first), 1);
    prefs.Flush();
}

void DailyRewards::UpdateUI() {
    if (eng::Button* b = claimButton.Get()) b->interactable = CanClaimToday();
    UpdateDayObjects();
    UpdateTexts();
}

void DailyRewards::UpdateDayObjects() {
    for (std::size_t k = 0; k < dayRewardObjects.size(); ++k) {
        eng::SceneObject* tile = dayRewardObjects[k].Get();
        if (!tile) continue;
        tile->SwitchOn(true);
        // Tiles count from 0 and days from 1: on day 3 the tile at index 2 is the bright one.
        SetObjectColor(tile, static_cast<int>(k) == currentDay - 1);
    }
}

// The reward label shows the coin amount on days 1 to 6 and a word on day 7; for a day outside 1
// to 7 it keeps its old text.
void DailyRewards::UpdateTexts() {
    if (eng::TextLabel* t = dayText.Get()) t->text = "DAY " + std::to_string(currentDay);
    if (eng::TextLabel* t = rewardText.Get()) {
        if (currentDay >= 1 && currentDay <= 6) {
            t->text = std::to_string(CoinsOfDay(currentDay));
        } else if (currentDay == 7) {
            t->text = "VEHICLE";
        }
    }
}

void DailyRewards::SetObjectColor(eng::SceneObject* obj, bool isCurrentDay) {
    if (!obj) return;
    const float alpha = isCurrentDay ? 1.f : dullAlpha;
    std::vector<eng::Image*> images;
    obj->FindAllBelow(images, true);
    // Only alpha changes, so each picture and label keeps its own colour and returns to full
    // strength when its day comes.
    for (eng::Image* image : images) image->color.a = alpha;
    std::vector<eng::TextLabel*> labels;
    obj->FindAllBelow(labels, true);
    for (eng::TextLabel* label : labels) label->color.a = alpha;
}

void DailyRewards::ShowResultPanel(std::string message) {
    // A result still on display is stopped first, or its timer would close the newer message
    // early.
    if (resultRoutine_) StopRoutine(resultRoutine_);
    resultRoutine_ = StartRoutine(ResultPanelRoutine(std::move(message)));
}

// The message is taken by value because a coroutine can outlive its caller, and a reference to the
// caller's string could dangle.
eng::Routine DailyRewards::ResultPanelRoutine(std::string message) {
    if (eng::TextLabel* t = resultText.Get()) t->text = message;
    if (eng::SceneObject* p = resultPanel.Get()) p->SwitchOn(true);
    co_await eng::WaitSeconds(resultPanelDuration);
    // The references are resolved again after the wait, since the objects may have gone in the
    // meantime.
    if (eng::SceneObject* p = resultPanel.Get()) p->SwitchOn(false);
    if (eng::SceneObject* p = dailyRewardPanel.Get()) p->SwitchOn(false);
    // Clears the handle so the next ShowResultPanel does not try to stop a finished routine.
    resultRoutine_ = {};
}

// Removing the keys brings back their defaults: day 1, next bus index 1 and no last claim, so
// today can be claimed again. Coins and buses already won stay.
void DailyRewards::ResetDailyRewards() {
    eng::Prefs& prefs = Store();
    prefs.DeleteKey(CurrentDayKey);
    prefs.DeleteKey(LastClaimDateKey);
    prefs.DeleteKey(NextDay7VehicleKey);
    currentDay = 1;
    EnsureFirstVehicleUnlocked();
    prefs.Flush();
    UpdateUI();
    eng::Log::Info("Daily Rewards Reset!");
}

// Reads the stored state again and shows or hides the panel to match, for instance after the date
// has changed while the menu stayed open.
void DailyRewards::RefreshDailyReward() {
    LoadRewardState();
    UpdateUI();
    if (eng::SceneObject* p = dailyRewardPanel.Get()) p->SwitchOn(CanClaimToday());
}

}  // namespace game
