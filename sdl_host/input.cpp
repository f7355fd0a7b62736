/*
 * Turns SDL events into pointer, keyboard, text, tilt and gamepad input for the engine. SetView
 * must supply the drawable size and scales first, since ToUi and the finger code use them to place
 * a point. Handle then routes each event and returns whether it was taken; a covering ad comes
 * before a new press, and an open text edit before the keys. editing_ and ui_ point at engine
 * objects that this class does not own. Release lets go of what is held and finishes an edit
 * through the engine, while Forget just drops the state.
 */
#include "sdl_host/input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/text_input.h"
#include "keyboard/keyboard_controls.h"

namespace host {

namespace {

constexpr float kDragThreshold = eng::PointerInput::kDragThreshold;
constexpr int kMouse = 0;         // the mouse's pointer id
constexpr float kTiltRange = 45;  // degrees of roll at the window's edges

float Stick(Sint16 v) {
    const float f = static_cast<float>(v) / 32767.f;
    // Values past the dead zone are not rescaled: 3900 gives 0, 4000 gives about 0.122.
    return std::fabs(f) < 0.12f ? 0.f : f;  // dead zone
}

eng::TextInput* InputAt(eng::Engine& engine, eng::Vec2 at) {
    for (eng::Component* c : engine.AllComponents()) {
        auto* input = dynamic_cast<eng::TextInput*>(c);
        if (!input || !input->IsRunning()) continue;
        const auto* lr = input->GetObject().Get<eng::LayoutRect>();
        if (lr && lr->GetRect().Contains(at)) return input;
    }
    return nullptr;
}

}  // namespace

HostInput::~HostInput() {
    if (pad_) SDL_GameControllerClose(pad_);
}

void HostInput::SetView(float pixelsPerUnit, float windowToDrawable, int drawableHeight,
                        int drawableWidth) {
    width_ = drawableWidth;
    // ToUi divides by ppu_, so a scale of zero or less becomes 1.
    ppu_ = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
    windowToDrawable_ = windowToDrawable > 0 ? windowToDrawable : 1;
    height_ = drawableHeight;
}

eng::Vec2 HostInput::ToUi(int x, int y) const {
    const float px = static_cast<float>(x) * windowToDrawable_;
    // Window y runs down and UI y runs up. With height_ 1080, windowToDrawable_ 2 and ppu_ 2, y =
    // 100 becomes 1080 - 200 = 880, then 440.
    const float py = static_cast<float>(height_) - static_cast<float>(y) * windowToDrawable_;
    return {px / ppu_, py / ppu_};
}

void HostInput::EndEdit() {
    if (!editing_) return;
    eng::TextInput* input = editing_;
    // Cleared before SetText tells the listeners, so one that leads back here finds no edit open.
    editing_ = nullptr;
    ui_.focused = nullptr;
    SDL_StopTextInput();
    input->SetText(input->text);  // a finished edit: the limit applies, listeners hear it
}

bool HostInput::Handle(eng::Engine& engine, const SDL_Event& ev) {
    auto& keys = engine.Get<sim::KeyboardControls>();
    switch (ev.type) {
        case SDL_MOUSEMOTION: {
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return true;  // the finger events say it
            const eng::Vec2 at = ToUi(ev.motion.x, ev.motion.y);
            auto& pointer = engine.Get<eng::PointerInput>();
            ui_.hovered = pointer.HitTest(at);
            if (tiltHeld_) SetTilt(engine, ev.motion.x);
            if (down_) {
                // Squared lengths are compared to save the root. Once set, dragging_ stays set
                // even if the mouse comes back to where it was pressed.
                if (!dragging_ &&
                    (at - pressAt_).x * (at - pressAt_).x + (at - pressAt_).y * (at - pressAt_).y >
                        kDragThreshold * kDragThreshold)
                    dragging_ = true;
                pointer.Move(kMouse, at);
            }
            lastAt_ = at;
            return true;
        }
        case SDL_MOUSEBUTTONDOWN: {
            if (ev.button.button != SDL_BUTTON_LEFT || ev.button.which == SDL_TOUCH_MOUSEID)
                return false;
            const eng::Vec2 at = ToUi(ev.button.x, ev.button.y);
            // Set even under an ad, because the release needs down_ to reach the ad's Click.
            down_ = true, dragging_ = false;
            pressAt_ = lastAt_ = at;
            auto& pointer = engine.Get<eng::PointerInput>();
            ui_.pressed = pointer.HitTest(at);
            // A full-screen ad covers the game: nothing under it is pressed.
            if (!ShowsAd(engine)) pointer.Down(kMouse, at);
            return true;
        }
        case SDL_MOUSEBUTTONUP: {
            if (ev.button.button != SDL_BUTTON_LEFT || !down_ ||
                ev.button.which == SDL_TOUCH_MOUSEID)
                return false;
            const eng::Vec2 at = ToUi(ev.button.x, ev.button.y);
            down_ = false;
            ui_.pressed = nullptr;
            auto& pointer = engine.Get<eng::PointerInput>();
            if (!dragging_ && ads_ && ads_->Click(engine, at)) {
                pointer.ReleaseAll();  // the ad took the click
            } else {
                if (!dragging_) {
                    eng::TextInput* input = InputAt(engine, at);
                    // Clicking the input being edited leaves the edit open; clicking elsewhere
                    // finishes it, and only then can another input start.
                    if (input != editing_) EndEdit();
                    if (input && !editing_) {
                        editing_ = input;
                        ui_.focused = input;
                        SDL_StartTextInput();
                    }
                }
                pointer.Up(kMouse, at);  // a press that did not drag clicks what it pressed
            }
            dragging_ = false;
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Fingers of a touch screen, several at once; pointer ids 1.. (0 is the mouse).
            const int id = 1 + static_cast<int>(ev.tfinger.fingerId % 9);
            // SDL gives finger positions as fractions of the window, so the drawable size is
            // applied directly, with y turned over: 0.25 from the top is 0.75 of height_. The id
            // above lies in 1 to 9; finger 12 becomes 1 + 3 = 4.
            const eng::Vec2 at{ev.tfinger.x * static_cast<float>(width_) / ppu_,
                               (1 - ev.tfinger.y) * static_cast<float>(height_) / ppu_};
            auto& pointer = engine.Get<eng::PointerInput>();
            if (ev.type == SDL_FINGERDOWN) {
                if (ShowsAd(engine)) {
                    // A finger clicks the ad on touching down, whereas the mouse does so on
                    // release.
                    if (ads_) ads_->Click(engine, at);
                } else {
                    pointer.Down(id, at);
                }
            } else if (ev.type == SDL_FINGERMOTION) {
                pointer.Move(id, at);
            } else {
                pointer.Up(id, at);
            }
            return true;
        }
        case SDL_TEXTINPUT:
            // Listeners are not told of each keystroke; EndEdit notifies them when the edit is
            // finished.
            if (editing_)
                editing_->SetTextWithoutNotify(
                    eng::LimitCodePoints(editing_->text + ev.text.text, editing_->characterLimit));
            return editing_ != nullptr;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = ev.type == SDL_KEYDOWN;
            // While an edit is open every key stops here, so typing does not reach the game's
            // controls.
            if (editing_) {
                if (down && ev.key.keysym.sym == SDLK_BACKSPACE && !editing_->text.empty()) {
                    std::string& t = editing_->text;
                    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back
                    // to its first byte. For "aé" (61 c3 a9) cut goes from 2 to 1, and "a" is
                    // left.
                    std::size_t cut = t.size() - 1;
                    while (cut > 0 && (static_cast<unsigned char>(t[cut]) & 0xc0) == 0x80) --cut;
                    t.erase(cut);
                } else if (down &&
                           (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_ESCAPE)) {
                    EndEdit();
                }
                return true;
            }
            // Only the first press counts; the system's repeats while a key is held are swallowed.
            if (ev.key.repeat) return true;
            if (ev.key.keysym.sym == SDLK_t) {
                // Tilt: while T is held the mouse's position across the window is the
                // device's roll; let go, the device is level again.
                tiltHeld_ = down;
                int x = 0;
                SDL_GetMouseState(&x, nullptr);
                if (down) {
                    SetTilt(engine, x);
                } else {
                    engine.Get<eng::Device>().tiltDegrees = 0;
                }
                return true;
            }
            return keys.Key(SDL_GetKeyName(ev.key.keysym.sym), down);
        }
        case SDL_CONTROLLERDEVICEADDED:
            // One controller at a time: later ones are ignored while pad_ is open. Here which is a
            // device index, but in the removal event it is an instance id, hence the lookup there.
            if (!pad_) pad_ = SDL_GameControllerOpen(ev.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (pad_ && SDL_GameControllerFromInstanceID(ev.cdevice.which) == pad_) {
                SDL_GameControllerClose(pad_);
                pad_ = nullptr;
                // Without this the last stick and trigger values would stay in force after the
                // controller is gone.
                keys.SetAnalog(0, 0, 0);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (pad_) {
                // All three axes are read again whichever one moved, as SetAnalog takes them
                // together. Gas 0.8 and brake 0.3 give 0.5.
                const float gas =
                    Stick(SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
                const float brake =
                    Stick(SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
                const float steer =
                    Stick(SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX));
                keys.SetAnalog(gas - brake, steer, 0);
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = ev.type == SDL_CONTROLLERBUTTONDOWN;
            const char* key = nullptr;
            switch (ev.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A:
                    key = "Space";
                    break;
                case SDL_CONTROLLER_BUTTON_B:
                    key = "Escape";
                    break;
                case SDL_CONTROLLER_BUTTON_X:
                    key = "H";
                    break;
                case SDL_CONTROLLER_BUTTON_Y:
                    key = "C";
                    break;
                case SDL_CONTROLLER_BUTTON_START:
                    key = "P";
                    break;
                case SDL_CONTROLLER_BUTTON_BACK:
                    key = "X";
                    break;
                case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
                    key = "Q";
                    break;
                case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
                    key = "E";
                    break;
                default:
                    break;
            }
            return key && keys.Key(key, down);
        }
        default:
            return false;
    }
}

void HostInput::BeginFrame(eng::Engine&) {}

bool HostInput::ShowsAd(eng::Engine& engine) const {
    return ads_ && ads_->Covers(engine);
}

void HostInput::SetTilt(eng::Engine& engine, int windowX) const {
    // Maps 0..1 across the window to -45..45 degrees: three quarters across gives (1.5 - 1) * 45 =
    // 22.5. The divisor is at least 1 in case no width is set yet.
    const float across =
        static_cast<float>(windowX) * windowToDrawable_ / std::max(1.f, static_cast<float>(width_));
    engine.Get<eng::Device>().tiltDegrees = std::clamp((across * 2 - 1) * kTiltRange, -90.f, 90.f);
}

void HostInput::Release(eng::Engine& engine) {
    engine.Get<sim::KeyboardControls>().ReleaseAll();
    engine.Get<eng::PointerInput>().ReleaseAll();
    if (tiltHeld_) engine.Get<eng::Device>().tiltDegrees = 0;
    tiltHeld_ = false;
    EndEdit();
    down_ = dragging_ = false;
    ui_.pressed = nullptr;
}

void HostInput::Forget() {
    tiltHeld_ = false;
    // Dropped without being used, so this also works when the object it pointed to is gone.
    editing_ = nullptr;
    ui_ = {};
    down_ = dragging_ = false;
}

}  // namespace host
