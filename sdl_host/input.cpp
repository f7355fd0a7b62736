#include "sdl_host/input.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/text_input.h"
#include "keyboard/keyboard_controls.h"

namespace host {

namespace {

constexpr float kDragThreshold = 6;  // UI units a press may wander and still be a click

float Stick(Sint16 v) {
    const float f = static_cast<float>(v) / 32767.f;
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

void HostInput::SetView(float pixelsPerUnit, float windowToDrawable, int drawableHeight) {
    ppu_ = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
    windowToDrawable_ = windowToDrawable > 0 ? windowToDrawable : 1;
    height_ = drawableHeight;
}

eng::Vec2 HostInput::ToUi(int x, int y) const {
    const float px = static_cast<float>(x) * windowToDrawable_;
    const float py = static_cast<float>(height_) - static_cast<float>(y) * windowToDrawable_;
    return {px / ppu_, py / ppu_};
}

void HostInput::EndEdit() {
    if (!editing_) return;
    eng::TextInput* input = editing_;
    editing_ = nullptr;
    ui_.focused = nullptr;
    SDL_StopTextInput();
    input->SetText(input->text);  // a finished edit: the limit applies, listeners hear it
}

eng::SceneObject* HostInput::DragTarget(eng::Engine& engine, eng::Vec2 at) const {
    // The last (top-most) drag area under the press.
    eng::SceneObject* best = nullptr;
    for (eng::Component* c : engine.AllComponents()) {
        auto* h = dynamic_cast<eng::PointerHandler*>(c);
        if (!h || !h->IsRunning()) continue;
        const auto* lr = h->GetObject().Get<eng::LayoutRect>();
        if (lr && lr->GetRect().Contains(at)) best = &h->GetObject();
    }
    return best;
}

bool HostInput::Handle(eng::Engine& engine, const SDL_Event& ev) {
    auto& keys = engine.Get<sim::KeyboardControls>();
    switch (ev.type) {
        case SDL_MOUSEMOTION: {
            const eng::Vec2 at = ToUi(ev.motion.x, ev.motion.y);
            ui_.hovered = engine.Get<eng::PointerInput>().HitTest(at);
            if (down_) {
                pending_ = pending_ + (at - lastAt_);
                if (!dragging_ &&
                    (at - pressAt_).x * (at - pressAt_).x + (at - pressAt_).y * (at - pressAt_).y >
                        kDragThreshold * kDragThreshold)
                    dragging_ = true;
            }
            lastAt_ = at;
            return true;
        }
        case SDL_MOUSEBUTTONDOWN: {
            if (ev.button.button != SDL_BUTTON_LEFT) return false;
            const eng::Vec2 at = ToUi(ev.button.x, ev.button.y);
            down_ = true, dragging_ = false;
            pressAt_ = lastAt_ = at;
            pending_ = {};
            ui_.pressed = engine.Get<eng::PointerInput>().HitTest(at);
            return true;
        }
        case SDL_MOUSEBUTTONUP: {
            if (ev.button.button != SDL_BUTTON_LEFT || !down_) return false;
            const eng::Vec2 at = ToUi(ev.button.x, ev.button.y);
            down_ = false;
            ui_.pressed = nullptr;
            if (!dragging_ && ads_ && ads_->Click(engine, at)) {
                // A full-screen ad covers the game: it takes the click.
            } else if (!dragging_) {
                eng::TextInput* input = InputAt(engine, at);
                if (input != editing_) EndEdit();
                if (input && !editing_) {
                    editing_ = input;
                    ui_.focused = input;
                    SDL_StartTextInput();
                }
                engine.Get<eng::PointerInput>().Tap(at);
            }
            dragging_ = false;
            return true;
        }
        case SDL_TEXTINPUT:
            if (editing_)
                editing_->SetTextWithoutNotify(
                    eng::LimitCodePoints(editing_->text + ev.text.text, editing_->characterLimit));
            return editing_ != nullptr;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = ev.type == SDL_KEYDOWN;
            if (editing_) {
                if (down && ev.key.keysym.sym == SDLK_BACKSPACE && !editing_->text.empty()) {
                    std::string& t = editing_->text;
                    std::size_t cut = t.size() - 1;
                    while (cut > 0 && (static_cast<unsigned char>(t[cut]) & 0xc0) == 0x80) --cut;
                    t.erase(cut);
                } else if (down &&
                           (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_ESCAPE)) {
                    EndEdit();
                }
                return true;
            }
            if (ev.key.repeat) return true;
            return keys.Key(SDL_GetKeyName(ev.key.keysym.sym), down);
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (!pad_) pad_ = SDL_GameControllerOpen(ev.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (pad_ && SDL_GameControllerFromInstanceID(ev.cdevice.which) == pad_) {
                SDL_GameControllerClose(pad_);
                pad_ = nullptr;
                keys.SetAnalog(0, 0, 0);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (pad_) {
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

void HostInput::BeginFrame(eng::Engine& engine) {
    if (!dragging_ || (pending_.x == 0 && pending_.y == 0)) return;
    auto& pointer = engine.Get<eng::PointerInput>();
    if (eng::SceneObject* target = DragTarget(engine, pressAt_)) {
        pointer.Drag(*target, pending_);
    } else {
        pointer.Motion(lastAt_, pending_);
    }
    pending_ = {};
}

void HostInput::Release(eng::Engine& engine) {
    engine.Get<sim::KeyboardControls>().ReleaseAll();
    EndEdit();
    down_ = dragging_ = false;
    ui_.pressed = nullptr;
}

void HostInput::Forget() {
    editing_ = nullptr;
    ui_ = {};
    down_ = dragging_ = false;
}

}  // namespace host
