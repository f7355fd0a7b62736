/*
 * Drives one shared message box: each ShowAlert variant sets a flag, decides whether a tap closes
 * the box, fills in texts and buttons, then shows and sizes the panel. Plain and auto-hiding boxes
 * attach a pointer relay to the panel, while the boxes with buttons remove it so that only a
 * button answers. The flag showAlertCalled links the variants to the auto-hide routine, which
 * gives up its countdown once another kind of box has taken over the panel.
 */
#include "game/ui/alert_message.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/objects/scene_object.h"
#include "engine/core/objects/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/pointer_relay.h"
#include "engine/ui/text_label.h"

namespace game {

eng::PerEngine<eng::Ref<AlertMessage>> AlertMessage::Instance;

void AlertMessage::OnCreated() {
    // The first component created keeps the shared reference. A later one destroys its own object
    // and returns before it can replace the reference.
    if (Instance && Instance.Get() != this) {
        GetEngine().Destroy(GetObject());
        return;
    }
    Instance = this;
}

void AlertMessage::OnFirstFrame() {
    // The listeners hold a checked reference instead of a raw this, so a click that arrives after
    // the component is gone does nothing. Buttons not set in the scene are skipped.
    eng::Ref<AlertMessage> self(this);
    auto listen = [&](eng::Ref<eng::Button>& button, void (AlertMessage::*handler)()) {
        if (button)
            button->onClick.AddListener([self, handler] {
                if (self) (self.Get()->*handler)();
            });
    };
    listen(yesButton, &AlertMessage::OnClick_YesButton);
    listen(noButton, &AlertMessage::OnClick_NoButton);
    listen(okayButton, &AlertMessage::HideAlert);
}

void AlertMessage::OnEnabled() {
    RegisterCloseEvent();
}

void AlertMessage::OnDisabled() {
    UnregisterCloseEvent();
}

void AlertMessage::ShowAlert(const std::string& title, const std::string& message) {
    showAlertCalled = true;
    RegisterCloseEvent();
    SetAlertPanelTexts(title, message);
    SetAlertPanelButtons(false, false, false);
    ShowAlertPanel();
}

void AlertMessage::ShowAlert_Ok(const std::string& title, const std::string& message) {
    showAlertCalled = true;
    // Without this, a relay left by an earlier plain box would let a tap on the panel dismiss the
    // box without OK.
    UnregisterCloseEvent();
    SetAlertPanelTexts(title, message);
    SetAlertPanelButtons(false, false, true);
    ShowAlertPanel();
}

void AlertMessage::ShowAlert_YesNo(const std::string& title, const std::string& message,
                                   Callback yes, Callback no) {
    showAlertCalled = true;
    UnregisterCloseEvent();
    SetAlertPanelTexts(title, message);
    SetAlertPanelButtons(true, true, false);
    // Both callbacks stay stored until the next Yes/No box replaces them. An empty one is allowed:
    // the click handler skips it and just hides the box.
    Yes = std::move(yes);
    No = std::move(no);
    ShowAlertPanel();
}

void AlertMessage::ShowAlert_AutoHide(const std::string& title, const std::string& message,
                                      float maxDisplayTime) {
    // Must be cleared before the routine runs: a true left by an earlier ShowAlert would end the
    // countdown at once and leave the box up.
    showAlertCalled = false;
    RegisterCloseEvent();
    SetAlertPanelTexts(title, message);
    SetAlertPanelButtons(false, false, false);
    // An older countdown still running would hide the new message too early.
    if (alertRoutine) StopRoutine(alertRoutine);
    alertRoutine = StartRoutine(ShowAndHideAlert(maxDisplayTime));
}

void AlertMessage::HideAlert() {
    showAlertCalled = false;
    if (alertPanel) alertPanel->SwitchOn(false);
}

void AlertMessage::OnClick_YesButton() {
    if (Yes) Yes();
    HideAlert();
}

void AlertMessage::OnClick_NoButton() {
    if (No) No();
    HideAlert();
}

void AlertMessage::SetAlertPanelTexts(const std::string& title, const std::string& message) {
    if (titleText) {
        titleText->SetText(title);
        // The title box is the title label's parent; it shows only with a title.
        if (eng::Transform* box = titleText->GetTransform().Parent())
            box->Object().SwitchOn(!title.empty());
    }
    if (messageText) messageText->SetText(message);
}

void AlertMessage::SetAlertPanelButtons(bool yes, bool no, bool okay) {
    for (auto [button, on] : {std::pair{&yesButton, yes}, {&noButton, no}, {&okayButton, okay}}) {
        if (*button) (*button)->GetObject().SwitchOn(on);
    }
}

void AlertMessage::ShowAlertPanel() {
    if (alertPanel) alertPanel->SwitchOn(true);
    // The panel is already on at this point; a missing label or box only skips the sizing.
    if (!messageText || !dialogueBoxRect) return;
    messageText->wordWrap = true;
    messageText->overflow = true;
    // Twice: the message's height is measured at the width the first pass gave it.
    for (int pass = 0; pass < 2; ++pass)
        dialogueBoxRect->SetSize({GetCanvasMaxWidth(), messageText->PreferredHeight()});
}

float AlertMessage::GetCanvasMaxWidth() const {
    const float w = canvasRect ? canvasRect->GetRect().width : 0.f;
    // The padding is a percentage taken off the width: 1000 with a padding of 20 gives 1000 + 1000
    // * -0.2 = 800. Without a canvas the width is 0.
    return w + w * (static_cast<float>(paddingPercentageHorizontal) / -100.f);
}

void AlertMessage::RegisterCloseEvent() {
    if (!alertPanel) return;
    std::vector<eng::PointerRelay*> relays;
    alertPanel->GetAll(relays);
    // Reuses the first relay that is not awaiting removal. When a Yes/No box is followed by a
    // plain one in the same frame, the old relay is still listed, and a listener added to it would
    // vanish with it.
    eng::PointerRelay* relay = nullptr;
    for (eng::PointerRelay* r : relays) {
        if (r != removedRelay_.Get()) relay = relay ? relay : r;
    }
    if (!relay) relay = &alertPanel->Add<eng::PointerRelay>();
    eng::Ref<AlertMessage> self(this);
    relay->Add([self] {
        if (self) self->HideAlert();
    });
}

void AlertMessage::UnregisterCloseEvent() {
    if (!alertPanel) return;
    std::vector<eng::PointerRelay*> relays;
    alertPanel->GetAll(relays);
    for (eng::PointerRelay* r : relays) {
        if (r == removedRelay_.Get()) continue;
        // The relay outlives this call until the end of the frame, so its listeners are dropped
        // now to stop a tap from hiding the new box in between.
        r->RemoveAll();
        removedRelay_ = r;
        GetEngine().Destroy(*r);
        return;
    }
}

eng::Routine AlertMessage::ShowAndHideAlert(float displayTime) {
    ShowAlertPanel();
    float elapsed = 0;
    // Time is summed from frame steps, so the box can outlast displayTime by part of a frame. With
    // a zero or negative time the loop is skipped and the box is hidden straight away.
    while (elapsed < displayTime && !showAlertCalled) {
        co_await eng::NextFrame();
        elapsed += GetTime().deltaTime;
    }
    // If another box took over during the wait, the panel now shows its message and must stay on.
    if (!showAlertCalled) HideAlert();
}

}  // namespace game
