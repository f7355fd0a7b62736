#pragma once
// GP_Manager: the gameplay scene's outcome and menu object. It shows the level number,
// owns the complete, failed and pause panels (completing pays the level's coins and
// unlocks the next level of its mode), dispatches the panels' buttons, refreshes the
// banners and asks for an interstitial after a panel opens, cycles the steering scheme,
// and drives the cargo panels.
#include <string>
#include <vector>

#include "engine/core/objects/component.h"
#include "engine/core/objects/per_engine.h"
#include "engine/core/objects/ref.h"
#include "engine/core/objects/scene_object.h"
#include "engine/core/routines/routine.h"

namespace eng {
class TextLabel;
}

namespace game {

class Horn_Script;

class GP_Manager : public eng::Component {
  public:
    // The scene's outcome manager; taken on the first frame unless a live one holds it.
    static eng::PerEngine<eng::Ref<GP_Manager>> _Instance;

    // Scene-editor fields, in declaration order.
    eng::Ref<eng::SceneObject> Complete_Panel;
    eng::Ref<eng::SceneObject> Failed_Panel;
    eng::Ref<eng::SceneObject> Pause_Panel;
    eng::Ref<eng::SceneObject> Load_Supply_Panel;
    eng::Ref<eng::SceneObject> LoadDrop_Panel;
    eng::Ref<eng::SceneObject> loadDelayAnimation;
    eng::Ref<eng::SceneObject> Load_Drop_Animation;
    int levelno_gp = 0;             // stored "level"
    int templevel = 0;              // levelno_gp + 1, shown to the player
    int Controler_GP = 3;           // step of the steering-scheme cycle
    std::vector<int> Total_Points;  // coins paid per level index
    eng::Ref<eng::TextLabel> points_text;
    eng::Ref<eng::TextLabel> Total_Points_text;
    eng::Ref<eng::TextLabel> Level_Number;
    eng::Ref<Horn_Script> MUSICSCRPT;

    void OnFirstFrame() override;

    // Outcomes.
    void Complete();
    void Faild();
    void Paused();
    void ShowCompletePanel();
    void ShowFailedPanel();
    void ShowPausePanel();
    void AdsShow();
    void adsdelay();

    // Buttons: "Home", "Restart", "Resume", "Next"; other names do nothing.
    void GP_Buttons_Fun(const std::string& BTN);
    void control_change_GP();

    // Cargo panels.
    void LoadCanvas_Off();
    void LoadCanvas_NO();
    void LoadDrop();

  private:
    eng::Routine LoadDelay();
    eng::Routine LoadDrop_Delay();
    void HideOutcomePanels();
    void LogEvent(const char* name);
    void ResumeDriving();
    void SetAnimatorEnabled(const eng::Ref<eng::SceneObject>& holder, bool on);
};

}  // namespace game
