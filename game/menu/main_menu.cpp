#include "game/menu/main_menu.h"

#include <charconv>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs_service.h"
#include "engine/ui/button.h"
#include "engine/ui/screen.h"
#include "engine/ui/text_label.h"
#include "game/menu/menu_ads.h"
#include "game/menu/menu_switch.h"
#include "game/menu/vehicle_property.h"
#include "game/shell/custom_splish.h"

namespace game {

using menu::SetObjectOn;
using menu::SetOn;

eng::PerEngine<int> Main_Menu::SkyBox{0};

namespace {

// Writes a decimal into a label, reusing the label's buffer (no allocation per frame).
void ShowNumber(eng::TextLabel* label, int value) {
    // The 16 characters hold any 32-bit int, the longest being the 11 of -2147483648. to_chars
    // writes no terminator, so the text's length comes from the end pointer.
    if (!label) return;
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    const std::string_view text(buf, ec == std::errc() ? static_cast<std::size_t>(end - buf) : 0);
    if (label->text != text) label->text.assign(text);
}

}  // namespace

eng::Prefs& Main_Menu::Store() const {
    return eng::PrefsOf(GetEngine());
}

void Main_Menu::OnCreated() {
    // A second menu leaves the live one registered and changes nothing here.
    if (instance && instance.Get() != this) return;
    instance = this;
    GetEngine().Get<eng::Screen>().sleepTimeout = -1;  // never sleep while the menu is up
}

void Main_Menu::OnFirstFrame() {
    eng::Engine& engine = GetEngine();
    eng::Prefs& prefs = Store();
    engine.Get<eng::Audio>().paused = false;
    engine.SetTimeScale(1);

    for (const char* key : {"level1", "level2", "level3"}) {
        // Only a key that reads 0 is raised to 1, so progress already saved is kept.
        if (prefs.GetInt(key) == 0) {
            prefs.SetInt(key, 1);
            prefs.Flush();
        }
    }

    if (CustomSplish::Is_From_Splish) {
        // First arrival from the splash: straight to the name entry.
        SetOn(Mainmenu_Cutscene, false);
        SetOn(Name_Perofile_Name, true);
        CustomSplish::Is_From_Splish = false;
    } else if (prefs.GetInt("Next_Level") != 1) {
        SetOn(Mainmenu_Cutscene, false);
        SetOn(Main_MenuCamera, true);
        SetOn(Main_Menu_Panel, true);
        PlayGarageEntrance();
        SetOn(Name_Perofile_Name, false);
        SetOn(Vehicle_SelectionCamera, false);
        SetOn(Vehicle_Selection_Panel, false);
    } else {
        const int L = prefs.GetInt("level");
        // Saved levels 0-3 and 5-8 have a successor in the same mode: 3 selects 4 and 8 selects 9.
        // Levels 4 and 9 fall through to the mode choice.
        if ((L >= 0 && L <= 3) || (L >= 5 && L <= 8)) {
            Next_Level_Int = L + 1;
            LevelSelect(L + 1);
        } else {
            // The last level of a mode was won: let the player pick the next mode.
            SetOn(Main_Menu_Panel, false);
            SetOn(Vehicle_Selection_Panel, false);
            SetOn(Mode_Selection_Panel, true);
        }
    }

    if (menu_ads::FacadeExists()) {
        menu_ads::HideAllBanners_Max();
        menu_ads::ShowBannerAd_Max(0);
        menu_ads::ShowBannerAd_Max(1);
    }
    if (!prefs.HasKey("Vehicle_no")) prefs.SetInt("Vehicle_no", 0);
    SetObjectOn(Mode2Unlock_btn, false);
}

void Main_Menu::OnFrame() {
    ShowNumber(Total_Points_Text.Get(), Store().GetInt("Points"));
    RefreshGarageDisplay();
    if (Is_Level_locked) {
        Levels_Lock();
        Mode2Level_lock();
    }
}

void Main_Menu::PlayGarageEntrance() {
    menu::PlayClip(Garage.Get(), "out");
    eng::SceneObject* bus = ShownBus();
    menu::PlayClip(bus, "in");
    menu::PlaySound(bus);
}

eng::SceneObject* Main_Menu::ShownBus() const {
    return menu::At(Vehicles, Selected_Car_No_Int);
}

int Main_Menu::ShownBusPrice() const {
    eng::SceneObject* bus = ShownBus();
    const VehicleProperty* p = bus ? bus->Get<VehicleProperty>() : nullptr;
    return p ? p->Price : 0;
}

// The result refers to the shared buffer and is overwritten by the next call, so use it at once. A
// bus named "Bus2" gives "Bus2IsUnlock".
const std::string& Main_Menu::OwnershipKey(const eng::SceneObject& bus) {
    keyScratch_.assign(bus.name);
    keyScratch_.append("IsUnlock");
    return keyScratch_;
}

bool Main_Menu::IsShownBusOwned() {
    // The first bus is owned from the start, with no saved key needed. An index outside the list
    // counts as not owned.
    if (Selected_Car_No_Int == 0) return true;
    eng::SceneObject* bus = ShownBus();
    return bus && Store().GetInt(OwnershipKey(*bus)) != 0;
}

void Main_Menu::RefreshGarageDisplay() {
    ShowNumber(Cars_Points_Text.Get(), ShownBusPrice());
    // One flag drives both groups, so the buying controls and the select controls are never
    // requested together.
    const bool owned = IsShownBusOwned();
    SetObjectOn(buy_btn, !owned);
    SetObjectOn(Reward_btn, !owned);
    SetObjectOn(Cars_Points_Text, !owned);
    SetObjectOn(select_btn, owned);
    SetObjectOn(OWNED_Text, owned);
}

}  // namespace game
