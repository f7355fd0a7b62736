#pragma once
// AlertMessage: a reusable modal message box over a panel of the scene — a title, a message
// and no buttons, an OK button, or Yes/No buttons with callbacks; or a message that hides
// itself after some game time. The box is a fixed percentage narrower than the canvas and
// as tall as its message. Boxes without buttons close when the panel is tapped.
//
//   AlertMessage::Instance->ShowAlert_YesNo("Quit?", "Progress is saved.", [] { ... }, {});
//   AlertMessage::Instance->ShowAlert_AutoHide("", "Saved", 2.f);
#include <functional>
#include <string>

#include "engine/core/objects/component.h"
#include "engine/core/objects/per_engine.h"
#include "engine/core/objects/ref.h"
#include "engine/core/routines/routine.h"

namespace eng {
class Button;
class LayoutRect;
class PointerRelay;
class TextLabel;
}  // namespace eng

namespace game {

class AlertMessage : public eng::Component {
  public:
    using Callback = std::function<void()>;

    static eng::PerEngine<eng::Ref<AlertMessage>> Instance;

    // Scene-editor fields, in declaration order.
    eng::Ref<eng::SceneObject> alertPanel;
    eng::Ref<eng::LayoutRect> titleBoxRect;
    eng::Ref<eng::TextLabel> titleText;
    eng::Ref<eng::LayoutRect> dialogueBoxRect;
    eng::Ref<eng::TextLabel> messageText;
    int paddingPercentageHorizontal = 20;
    Callback Yes;
    Callback No;
    eng::RoutineHandle alertRoutine;
    eng::Ref<eng::Button> yesButton;
    eng::Ref<eng::Button> noButton;
    eng::Ref<eng::Button> okayButton;
    bool showAlertCalled = false;
    eng::Ref<eng::LayoutRect> canvasRect;
    eng::Ref<eng::TextLabel> tempText;

    void ShowAlert(const std::string& title, const std::string& message);
    void ShowAlert_Ok(const std::string& title, const std::string& message);
    void ShowAlert_YesNo(const std::string& title, const std::string& message, Callback yes,
                         Callback no);
    void ShowAlert_AutoHide(const std::string& title, const std::string& message,
                            float maxDisplayTime);
    void HideAlert();
    void OnClick_YesButton();
    void OnClick_NoButton();

    void SetAlertPanelTexts(const std::string& title, const std::string& message);
    void SetAlertPanelButtons(bool yes, bool no, bool okay);
    void ShowAlertPanel();
    float GetCanvasMaxWidth() const;
    void RegisterCloseEvent();
    void UnregisterCloseEvent();
    eng::Routine ShowAndHideAlert(float displayTime);

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    // The relay removed this frame (its removal lands at the end of the frame): a
    // registration right after it needs a fresh one.
    eng::Ref<eng::PointerRelay> removedRelay_;
};

}  // namespace game
