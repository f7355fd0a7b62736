// The weather choice and the profile chain.
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text_input.h"
#include "game/shell/player_pref.h"
#include "menu_fixture.h"

namespace game::test {
namespace {

// The highlight is the second child of a weather entry, so the order of children in the scene
// matters to this lookup.
bool HighlightOn(const eng::Ref<eng::SceneObject>& entry) {
    return entry->Child(1)->IsOn();
}
// The highlight's animation is switched separately from its visibility, so both have to follow the
// choice.
bool HighlightAnimating(const eng::Ref<eng::SceneObject>& entry) {
    return entry->Child(1)->Get<eng::AnimationPlayer>()->Enabled();
}

TEST_F(MenuTest, OnlyTheChosenWeatherIsHighlighted) {
    Load();
    ASSERT_EQ(menu->WeatherButtons.size(), 6u);
    // Choosing 3 first gives the second call an old highlight to clear. Without it, a selection
    // that never switched off its predecessor would go unnoticed.
    menu->WeatherSelect(3);
    menu->WeatherSelect(1);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(HighlightOn(menu->WeatherButtons[i]), i == 1) << "entry " << i;
        EXPECT_EQ(HighlightAnimating(menu->WeatherButtons[i]), i == 1) << "entry " << i;
    }
    // The helper and the "Day" key read the same stored choice.
    EXPECT_EQ(PlayerPref::Get_weather_sysetm(Prefs()), 1);
    EXPECT_EQ(Prefs().GetInt("Day"), 1);
    EXPECT_EQ(Durable("Day"), std::nullopt) << "not saved at once";
}

TEST_F(MenuTest, WeatherOutsideThePanelIsRefused) {
    Load();
    menu->WeatherSelect(2);
    eng::LogCapture log;
    // Six entries make 0 to 5 the valid range, so 6 and -1 are the nearest values outside it.
    // Refusal has to come before any change, which leaves both the stored 2 and its highlight in
    // place.
    menu->WeatherSelect(6);
    menu->WeatherSelect(-1);
    EXPECT_EQ(Prefs().GetInt("Day"), 2);
    EXPECT_TRUE(HighlightOn(menu->WeatherButtons[2]));
    EXPECT_TRUE(log.Contains("no weather entry 6"));
}

TEST_F(MenuTest, PressingAWeatherEntryStoresItsIndex) {
    Load();
    // The panel is closed after a normal start and is opened here so that its entry can take a
    // click.
    menu->Weather_Selection_Panel->SwitchOn(true);
    ASSERT_TRUE(Press("Canvas/Weather_Selection_Panel/Weather_5"));
    EXPECT_EQ(Prefs().GetInt("Day"), 5);
}

class ProfileTest : public MenuTest {
  protected:
    // Sets the input's text directly, which stands in for typing. Nothing is stored until
    // PlayerName_Save runs.
    void Type(const std::string& name) { menu->Player_Name->SetText(name); }
    // Returns the picture's name, so a summary image can be compared with the list entry it should
    // mirror.
    std::string Picture(const eng::Ref<eng::SceneObject>& o) {
        return o->Get<eng::Image>()->picture;
    }
};

TEST_F(ProfileTest, EmptyNameShowsGuestAndKeepsTheStoredName) {
    Prefs().SetString("Name", "Old");
    Load();
    ASSERT_TRUE(Press("Canvas/Main_Menu_Panel/PlayerName"));
    EXPECT_TRUE(On("Canvas/Name_Perofile_Name"));
    Type("");
    ASSERT_TRUE(Press("Canvas/Name_Perofile_Name/Save"));
    EXPECT_FALSE(On("Canvas/Name_Perofile_Name"));
    EXPECT_TRUE(On("Canvas/Player_Selection_Panel"));
    // "Guest" is a display fallback for both labels. It is not written to the store, so the
    // earlier name "Old" survives.
    EXPECT_EQ(menu->SelectedPlayer_Name->text, "Guest");
    EXPECT_EQ(menu->SelectedPlayer_Name1->text, "Guest");
    EXPECT_EQ(Prefs().GetString("Name"), "Old");
}

TEST_F(ProfileTest, TypedNameIsStoredAsTypedAndShownTwice) {
    Load();
    // The spaces around the name would expose trimming in the store or in either label.
    Type("  Rosa P. ");
    menu->PlayerName_Save();
    EXPECT_EQ(Prefs().GetString("Name"), "  Rosa P. ");
    EXPECT_EQ(menu->SelectedPlayer_Name->text, "  Rosa P. ");
    EXPECT_EQ(menu->SelectedPlayer_Name1->text, "  Rosa P. ");
    // Unlike the avatar and weather choices, the name reaches the disk as part of the save call.
    auto durable = eng::Prefs::ReadDurable(dir / "prefs.sqlite", "Name");
    ASSERT_TRUE(durable);
    EXPECT_EQ(std::get<std::string>(*durable), "  Rosa P. ");
}

TEST_F(ProfileTest, ChainWalksAvatarLogoFlagAndSummaryBackToTheMainPanel) {
    Load();
    menu->Main_Menu_Buttons("PlayerName");
    Type("Rosa");
    menu->PlayerName_Save();

    // The second pick has to move the mark from entry 1 to entry 2, and the loop below checks that
    // no other mark stays on.
    menu->SelectAvatar(1);
    menu->SelectAvatar(2);
    for (std::size_t i = 0; i < menu->Player_Selection.size(); ++i)
        EXPECT_EQ(menu->Player_Selection[i]->Child(0)->IsOn(), i == 2) << "avatar mark " << i;
    EXPECT_EQ(Prefs().GetInt("Avatar"), 2);
    EXPECT_EQ(Durable("Avatar"), std::nullopt) << "not saved at once";
    EXPECT_EQ(Picture(menu->Selected_Player), Picture(menu->Player_Selection[2]));
    EXPECT_EQ(Picture(menu->Selected_Player1), Picture(menu->Player_Selection[2]));
    menu->PlayerProfile_Save();
    EXPECT_FALSE(On("Canvas/Player_Selection_Panel"));
    EXPECT_TRUE(On("Canvas/Logo_Selection_Panel"));

    menu->SelectLogo(0);
    // Index 0 is a real choice, so the fallback of -1 keeps a missing key from passing as it.
    EXPECT_EQ(Prefs().GetInt("Logo", -1), 0);
    EXPECT_EQ(Picture(menu->Selected_Logo), Picture(menu->Logo_Selection[0]));
    menu->LogoProfile_Save();
    EXPECT_TRUE(On("Canvas/Flag_Selection_Panel"));

    Prefs().Flush();
    menu->SelectFlag(3);
    EXPECT_EQ(Picture(menu->Selected_Flag), Picture(menu->Flag_Selection[3]));
    EXPECT_TRUE(menu->Flag_Selection[3]->Child(0)->IsOn());
    menu->FlagProfile_Save();
    EXPECT_TRUE(On("Canvas/Perofile_Info_Panel"));

    // The selected car decides which vehicle returns with the main panel, so index 2 must play
    // "in" rather than the default index 0.
    menu->Selected_Car_No_Int = 2;
    menu->PlayerData_Save();
    EXPECT_FALSE(On("Canvas/Perofile_Info_Panel"));
    EXPECT_TRUE(On("Canvas/Main_Menu_Panel"));
    EXPECT_EQ(menu->Garage->Get<eng::AnimationPlayer>()->CurrentClip(), "out");
    EXPECT_EQ(menu->Vehicles[2]->Get<eng::AnimationPlayer>()->CurrentClip(), "in");
    EXPECT_TRUE(menu->Vehicles[2]->Get<eng::SoundSource>()->IsPlaying());
}

TEST_F(ProfileTest, FlagChoiceStoresNothing) {
    Load();
    Prefs().Flush();
    // The flag shows in the profile for this session only, and choosing it must not write the
    // avatar or logo keys either.
    menu->SelectFlag(1);
    EXPECT_FALSE(Prefs().HasKey("Flag"));
    EXPECT_FALSE(Prefs().HasKey("Avatar"));
    EXPECT_FALSE(Prefs().HasKey("Logo"));
}

TEST_F(ProfileTest, ChoiceOutsideTheListChangesNothing) {
    Load();
    menu->SelectAvatar(1);
    const std::string before = Picture(menu->Selected_Player);
    // Both ends are covered: 9 is past the avatar list and -1 is before the logo list. The earlier
    // avatar keeps its stored index, its picture and its mark.
    menu->SelectAvatar(9);
    menu->SelectLogo(-1);
    EXPECT_EQ(Prefs().GetInt("Avatar"), 1);
    EXPECT_FALSE(Prefs().HasKey("Logo"));
    EXPECT_EQ(Picture(menu->Selected_Player), before);
    EXPECT_TRUE(menu->Player_Selection[1]->Child(0)->IsOn());
}

TEST_F(ProfileTest, BackButtonsWalkTheChainBackwards) {
    Load();
    // Opening the last panel directly avoids walking the chain forwards first. Each press then has
    // to open the panel that holds the next Back button, or the following press fails.
    menu->Perofile_Info_Panel->SwitchOn(true);
    for (const char* path : {"Canvas/Perofile_Info_Panel/Back_Info_Panel",
                             "Canvas/Flag_Selection_Panel/Back_Flag_Selection",
                             "Canvas/Logo_Selection_Panel/Back_Logo_Selection",
                             "Canvas/Player_Selection_Panel/Back_NamePanel"})
        ASSERT_TRUE(Press(path)) << path;
    EXPECT_TRUE(On("Canvas/Name_Perofile_Name"));
    // One event is logged for each of the four Back presses.
    EXPECT_EQ(engine.Get<plat::FirebaseAnalytics>().Count("User Clicked Main Menu  Btn"), 4u);
}

}  // namespace
}  // namespace game::test
