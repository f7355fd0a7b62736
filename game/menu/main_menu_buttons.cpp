// The menu's button dispatcher, the panel transition overlays, external links, the cutscene
// skip and the menu's own ad hooks.
#include <array>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "game/menu/main_menu.h"
#include "game/menu/menu_ads.h"
#include "game/menu/menu_links.h"
#include "game/menu/menu_switch.h"
#include "platform/firebase/analytics.h"

namespace game {

using menu::SetOn;

namespace {

using Panel = eng::Ref<eng::SceneObject> Main_Menu::*;
// Picks the transition routine a row starts; None starts neither of them.
enum class Overlay { None, Forward, Back };

// One row describes one button. Panels are stored as pointers to members, not as objects, so the
// table can be a compile-time constant; Main_Menu_Buttons applies them to its own instance with
// this->*.
struct ButtonRow {
    std::string_view name;
    // A row that names one panel leaves the second entry null through aggregate initialisation,
    // and the dispatcher tests for that before using it.
    std::array<Panel, 2> hide;  // null entries are unused
    // Must be set in each row: unlike the hide entries, it is dereferenced without a null test.
    Panel show;
    Overlay overlay;
    std::string_view event;  // empty: no event
};

// Shared by several back rows. The double space is part of the logged event name, so tidying it
// would start a separate event in the analytics.
constexpr std::string_view kBackToMenu = "User Clicked Main Menu  Btn";

// Matched exactly and in order; the first row that matches acts.
constexpr std::array<ButtonRow, 17> kRows{{
    {"Play",
     {&Main_Menu::Main_Menu_Panel},
     &Main_Menu::Vehicle_Selection_Panel,
     Overlay::Forward,
     "User Clicked Play Btn"},
    {"Select",
     {&Main_Menu::Vehicle_Selection_Panel},
     &Main_Menu::Mode_Selection_Panel,
     Overlay::Forward,
     "User Clicked Select Btn"},
    {"M1",
     {&Main_Menu::Mode_Selection_Panel},
     &Main_Menu::M1_Levels_Panel,
     Overlay::Forward,
     "User Clicked Mode Selection Btn"},
    {"M2",
     {&Main_Menu::Mode_Selection_Panel},
     &Main_Menu::M2_Levels_Panel,
     Overlay::Forward,
     "User Clicked Mode Selection Btn"},
    {"Weather_Selection",
     {&Main_Menu::Weather_Selection_Panel},
     &Main_Menu::Mode_Selection_Panel,
     Overlay::Forward,
     "User Clicked Weather Selection Btn"},
    {"GameExit",
     {&Main_Menu::Main_Menu_Panel},
     &Main_Menu::Exit_Panel,
     Overlay::Forward,
     "User Clicked Game Exit  Btn"},
    {"Back_NamePanel",
     {&Main_Menu::Player_Selection_Panel},
     &Main_Menu::Name_Perofile_Name,
     Overlay::Back,
     kBackToMenu},
    {"Back_Logo_Selection",
     {&Main_Menu::Logo_Selection_Panel},
     &Main_Menu::Player_Selection_Panel,
     Overlay::Back,
     kBackToMenu},
    {"Back_Flag_Selection",
     {&Main_Menu::Flag_Selection_Panel},
     &Main_Menu::Logo_Selection_Panel,
     Overlay::Back,
     kBackToMenu},
    {"Back_Info_Panel",
     {&Main_Menu::Perofile_Info_Panel},
     &Main_Menu::Flag_Selection_Panel,
     Overlay::Back,
     kBackToMenu},
    {"Back_Main_Menu",
     {&Main_Menu::Main_Menu_Panel},
     &Main_Menu::Perofile_Info_Panel,
     Overlay::Back,
     kBackToMenu},
    {"PlayerName",
     {&Main_Menu::Main_Menu_Panel},
     &Main_Menu::Name_Perofile_Name,
     Overlay::Back,
     "User Clicked Name panel  Btn"},
    {"V_Back",
     {&Main_Menu::Vehicle_Selection_Panel},
     &Main_Menu::Main_Menu_Panel,
     Overlay::Back,
     kBackToMenu},
    {"Back_Vehicle_Selection",
     {&Main_Menu::Mode_Selection_Panel},
     &Main_Menu::Vehicle_Selection_Panel,
     Overlay::Back,
     "User Clicked Vehicle Selection Btn"},
    {"ModeSelection_Back",
     {&Main_Menu::Weather_Selection_Panel},
     &Main_Menu::Mode_Selection_Panel,
     Overlay::Back,
     ""},
    {"Back_Mode_Selection",
     {&Main_Menu::M1_Levels_Panel, &Main_Menu::M2_Levels_Panel},
     &Main_Menu::Mode_Selection_Panel,
     Overlay::Back,
     ""},
    {"No", {&Main_Menu::Exit_Panel}, &Main_Menu::Main_Menu_Panel, Overlay::Back, ""},
}};

}  // namespace

// Looks the name up in kRows and applies that row. "V_Back", for example, hides
// Vehicle_Selection_Panel, shows Main_Menu_Panel, starts PreviousPanel_Animation and logs
// kBackToMenu. A name without a row runs off the end of the loop and changes nothing; matching is
// case-sensitive.
void Main_Menu::Main_Menu_Buttons(std::string btn) {
    // "Yes" sits between "Back_Mode_Selection" and "No" in the lookup order; no other row
    // shares its name, so checking it first changes nothing.
    if (btn == "Yes") {
        GetEngine().Get<eng::Device>().Quit();
        return;
    }
    for (const ButtonRow& row : kRows) {
        if (row.name != btn) continue;
        // "Back_Mode_Selection" uses both entries: the two level grids share one back button name,
        // so both are switched off whichever was open.
        for (Panel p : row.hide) {
            if (p) SetOn(this->*p, false);
        }
        // Showing comes after hiding, so a panel named on both sides of a row would end up on.
        SetOn(this->*row.show, true);
        // The panels have already been switched by now; the overlay does not delay the change.
        if (row.overlay == Overlay::Forward) StartRoutine(NextPanel_Animation());
        if (row.overlay == Overlay::Back) StartRoutine(PreviousPanel_Animation());
        // Rows with an empty event change panels without logging anything.
        if (!row.event.empty()) GetEngine().Get<plat::FirebaseAnalytics>().LogEvent(row.event);
        return;
    }
}

// Shows the forward overlay for one second. The wait runs on game time, so a time scale of 0 keeps
// the overlay up for longer.
eng::Routine Main_Menu::NextPanel_Animation() {
    SetOn(NextPanel, true);
    co_await eng::WaitSeconds(1);
    SetOn(NextPanel, false);
}

// The counterpart for Overlay::Back, with the same one-second wait on its own object.
eng::Routine Main_Menu::PreviousPanel_Animation() {
    SetOn(PreviousPanel, true);
    co_await eng::WaitSeconds(1);
    SetOn(PreviousPanel, false);
}

// Started by PlayerProfile_Save and PlayerData_Save. Without an ad facade the request is skipped
// and the routine just waits out its short delay.
eng::Routine Main_Menu::Loading_Ads() {
    if (menu_ads::FacadeExists()) menu_ads::ShowInterstitialAd_Loading_All(0);
    co_await eng::WaitSeconds(0.1);
}

void Main_Menu::Links(std::string link) {
    // The link comes from scene data: only web and store links reach the URL opener.
    if (!menu::IsOpenableLink(link)) {
        // The refused text goes into the log so that the wrong scene entry can be found; the
        // opener is not called.
        eng::Log::Error("Main_Menu: refused to open link \"" + link + "\"");
        return;
    }
    GetEngine().Get<eng::Device>().OpenUrl(link);
}

void Main_Menu::ShowInterFun() {
    if (menu_ads::FacadeExists()) menu_ads::ShowInterstitialAd_Loading_All(0);
}

// Banners already up are hidden first, then 0 and 1 are requested. GamePlayLoad follows the same
// order with 0 and 2.
void Main_Menu::Carpurchase() {
    if (!menu_ads::FacadeExists()) return;
    menu_ads::HideAllBanners_Max();
    menu_ads::ShowBannerAd_Max(0);
    menu_ads::ShowBannerAd_Max(1);
}

void Main_Menu::SkipAd() {
    if (!menu_ads::FacadeExists()) return;
    // The callback can run long after this call, so it holds a Ref instead of a bare this. The Ref
    // is resolved when the reward arrives, and a menu that no longer exists is skipped.
    eng::Ref<Main_Menu> self(this);
    menu_ads::ShowRewardedAd_All(0, [self] {
        if (Main_Menu* m = self.Get()) m->MainMenuCutscene_Skip();
    });
}

// Reached from the SkipAd reward and also bound directly to the scene. It sets fixed on/off
// states, so a second call gives the same result.
void Main_Menu::MainMenuCutscene_Skip() {
    SetOn(Mainmenu_Cutscene, false);
    SetOn(Main_MenuCamera, true);
    SetOn(mainManueShip, true);
    SetOn(SkipBtn, false);
}

}  // namespace game
