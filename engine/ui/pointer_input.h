#pragma once
// PointerInput: the pointer, touch and drag input of one engine (engine.Get<PointerInput>()).
// The headless runner and tests drive it with whole gestures:
//
//   input.Click(object);            // Down, Up, Click on the object's PointerHandlers; a Button
//                                   // on the object is clicked as well
//   input.Drag(object, {dx, dy});   // Down, BeginDrag, Drag, EndDrag, Up in one call
//   input.Tap({x, y});              // clicks the top-most active interactable Button there,
//                                   // unless a panel's card (an Image raycast target) lies
//                                   // over it
//
// Live pointers, as a touch screen or a held mouse gives them, several at once:
//
//   input.Down(id, at);  input.Move(id, at);  input.Up(id, at);
//
// Down presses the top-most object under the point that has a clickable Button or a live
// PointerHandler (Down), unless a showing raycast-target Image (a panel's card) lies over it
// and takes the press; moving past kDragThreshold begins a drag (BeginDrag, then Drag on
// every move); Up ends it (EndDrag, Up), and a press that never dragged and ends over its
// object clicks it (Click, and its Button). Each pointer keeps its own object.
//
// Per-frame state: AxisX/AxisY are the drag deltas (pixels) of the current frame, and the
// touches and Pressed() cover the pointers seen this frame; all reset at the end of the
// frame, so a drag given between two frames is seen by every hook of the next frame.
// Gestures reach only objects active in the hierarchy. Events do not bubble to parents.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/objects/ref.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/pointer_handler.h"

namespace eng {

class Button;

struct Touch {
    int pointerId = 0;
    Vec2 position, delta;
};

class PointerInput : public EngineSystem {
  public:
    explicit PointerInput(Engine& engine);

    // False (nothing delivered) when the object is not active in the hierarchy.
    bool Click(SceneObject& target, int pointerId = 0);
    bool Drag(SceneObject& target, Vec2 delta, int pointerId = 0);
    // A held pointer moved by `delta` to `at` over no drag area (a desktop mouse drag across
    // the open scene): the frame's axes and touches see it; no object gets an event.
    void Motion(Vec2 at, Vec2 delta, int pointerId = 0);
    // The button clicked, or null when no active interactable button is under the point.
    Button* Tap(Vec2 screen, int pointerId = 0);
    // Top-most active interactable Button whose LayoutRect holds the point: highest Canvas
    // sortOrder first, then the later in hierarchy order. Null when a card is above it.
    Button* HitTest(Vec2 screen) const;
    // The same order over clickable Buttons and live PointerHandlers: what Down presses
    // (null when a card is above them).
    SceneObject* TargetAt(Vec2 screen) const;

    static constexpr float kDragThreshold = 6;  // UI units a press may wander and still click
    // False when nothing is under the point (the pointer is still tracked for the axes).
    bool Down(int pointerId, Vec2 at);
    void Move(int pointerId, Vec2 at);
    void Up(int pointerId, Vec2 at);
    // Pointers held now (Down without Up yet).
    int HeldCount() const { return static_cast<int>(held_.size()); }
    // Lets every held pointer go, as Up where it is (focus lost, scene replaced).
    void ReleaseAll();

    float AxisX() const { return axis_.x; }
    float AxisY() const { return axis_.y; }
    bool Pressed() const { return pressed_; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const;      // index in [0, TouchCount())
    Vec2 Position() const { return position_; }  // last pointer position

    void EndOfFrame() override;

  private:
    bool ClickAt(SceneObject& target, Vec2 at, int pointerId);
    void NoteTouch(int pointerId, Vec2 position, Vec2 delta);
    static Vec2 PointOf(const SceneObject& o, Vec2 fallback);

    Engine& engine_;
    Vec2 axis_;
    Vec2 position_;
    bool pressed_ = false;
    std::vector<Touch> touches_;
    struct Held {
        int pointerId;
        Ref<SceneObject> target;
        Vec2 pressAt, at;
        bool dragging;
    };
    Held* FindHeld(int pointerId);
    std::vector<Held> held_;
};

}  // namespace eng
