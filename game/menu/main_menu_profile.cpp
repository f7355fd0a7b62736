// The profile chain: name -> avatar -> logo -> flag -> summary -> main panel.
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text_input.h"
#include "engine/ui/text_label.h"
#include "game/menu/main_menu.h"
#include "game/menu/menu_switch.h"

namespace game {

using menu::SetOn;

namespace {

void ShowText(const eng::Ref<eng::TextLabel>& label, const std::string& text) {
    if (eng::TextLabel* l = label.Get()) l->text = text;
}

// The preview takes the entry's picture.
void CopyPicture(eng::SceneObject* entry, const eng::Ref<eng::SceneObject>& preview) {
    // Both objects need an Image. If either is missing, the preview keeps its earlier picture.
    const eng::Image* from = entry ? entry->Get<eng::Image>() : nullptr;
    eng::Image* to = preview ? preview->Get<eng::Image>() : nullptr;
    if (from && to) to->picture = from->picture;
}

}  // namespace

// The chain moves on to the avatar step whether or not a name was typed; PlayerName then settles
// which name the labels show.
void Main_Menu::PlayerName_Save() {
    SetOn(Name_Perofile_Name, false);
    SetOn(Player_Selection_Panel, true);
    PlayerName();
}

void Main_Menu::PlayerName() {
    const std::string typed = Player_Name ? Player_Name->text : std::string();
    // With an empty field the labels read "Guest" but nothing is written, so a "Name" stored
    // earlier stays in the prefs.
    if (typed.empty()) {
        ShowText(SelectedPlayer_Name, "Guest");
        ShowText(SelectedPlayer_Name1, "Guest");
        return;
    }
    eng::Prefs& prefs = Store();
    prefs.SetString("Name", typed);
    // The labels are filled from the stored value, so they show what a later read of "Name"
    // returns.
    const std::string stored = prefs.GetString("Name");
    ShowText(SelectedPlayer_Name, stored);
    ShowText(SelectedPlayer_Name1, stored);
    prefs.Flush();
}

// Child 0 of an entry is its selection mark. All marks go off before one goes on, so a single
// entry stays marked: with X = 2, entries 0, 1 and 3 lose theirs and entry 2 gets it.
void Main_Menu::ChooseEntry(const std::vector<eng::Ref<eng::SceneObject>>& entries, int X) {
    for (const auto& entry : entries) SetOn(menu::ChildOf(entry.Get(), 0), false);
    SetOn(menu::ChildOf(menu::At(entries, X), 0), true);
}

void Main_Menu::SelectAvatar(int X) {
    // The entry is looked up before anything changes: a negative X, one past the end or an empty
    // reference leaves the mark, the stored choice and the previews as they were.
    eng::SceneObject* entry = menu::At(Player_Selection, X);
    if (!entry) {
        eng::Log::Error("Main_Menu: no avatar entry " + std::to_string(X));
        return;
    }
    ChooseEntry(Player_Selection, X);
    // Written without a flush, so the choice becomes durable with a later one.
    Store().SetInt("Avatar", X);
    CopyPicture(entry, Selected_Player);
    CopyPicture(entry, Selected_Player1);
}

void Main_Menu::SelectLogo(int X) {
    eng::SceneObject* entry = menu::At(Logo_Selection, X);
    if (!entry) {
        eng::Log::Error("Main_Menu: no logo entry " + std::to_string(X));
        return;
    }
    ChooseEntry(Logo_Selection, X);
    Store().SetInt("Logo", X);
    CopyPicture(entry, Selected_Logo);
}

void Main_Menu::SelectFlag(int X) {
    eng::SceneObject* entry = menu::At(Flag_Selection, X);
    if (!entry) {
        eng::Log::Error("Main_Menu: no flag entry " + std::to_string(X));
        return;
    }
    ChooseEntry(Flag_Selection, X);  // the flag is shown, not stored
    CopyPicture(entry, Selected_Flag);
}

// Changes panels only. SelectAvatar stored the choice when the entry was picked, so passing this
// step without picking keeps the earlier "Avatar" value.
void Main_Menu::PlayerProfile_Save() {
    SetOn(Player_Selection_Panel, false);
    SetOn(Logo_Selection_Panel, true);
    StartRoutine(Loading_Ads());
}

void Main_Menu::LogoProfile_Save() {
    SetOn(Logo_Selection_Panel, false);
    SetOn(Flag_Selection_Panel, true);
}

void Main_Menu::FlagProfile_Save() {
    SetOn(Flag_Selection_Panel, false);
    SetOn(Perofile_Info_Panel, true);
}

// Ends the chain. Its own body writes no prefs: the name, avatar and logo were stored by their own
// steps.
void Main_Menu::PlayerData_Save() {
    StartRoutine(Loading_Ads());
    SetOn(Perofile_Info_Panel, false);
    SetOn(Main_Menu_Panel, true);
    PlayGarageEntrance();
}

}  // namespace game
