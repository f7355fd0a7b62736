/*
 * Turns whole gestures and live pointers into handler calls and button clicks. A point is resolved
 * by one walk over the scene in which cards compete with pressable objects, so a card on top wins
 * and the press finds nothing. A live press keeps its target in held_ from Down to Up, whatever
 * lies under the pointer meanwhile. Each gesture also feeds the frame's touches, which EndOfFrame
 * clears while held presses carry on. Hooks may call back in, so state is updated before they run.
 */
#include "engine/ui/pointer_input.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/screen.h"

namespace eng {

namespace {

using Hook = void (PointerHandler::*)(const PointerEvent&);

// Calls `hook` on each live handler of the object. A snapshot, so a handler may add
// components; each is checked again in case an earlier one switched things off.
void Deliver(Engine& engine, SceneObject& target, Hook hook, const PointerEvent& ev) {
    std::vector<PointerHandler*> handlers;
    target.GetAll(handlers);
    for (PointerHandler* h : handlers) {
        if (!h->IsRunning()) continue;
        engine.Guard("pointer event", h, [&] { (h->*hook)(ev); });
    }
}

struct TargetHit {
    SceneObject* object = nullptr;
    int sortOrder = 0;
};

// A button that cannot be clicked does not rule the object out; one running handler is enough.
bool Pressable(const SceneObject& o) {
    if (const auto* b = o.Get<Button>(); b && b->CanClick()) return true;
    std::vector<PointerHandler*> handlers;
    o.GetAll(handlers);
    for (const PointerHandler* h : handlers) {
        if (h->IsRunning()) return true;
    }
    return false;
}

bool Catches(const SceneObject& o) {
    const auto* image = o.Get<Image>();
    return image && image->CatchesPointer();
}

// The top-most object under the point that `stops` accepts; hierarchy order is visited,
// so ">=" lets a later one win a tie.
template <class Stops>
void Walk(SceneObject& o, const LayoutRect::Rect& parentRect, int sortOrder, Vec2 p,
          const Stops& stops, TargetHit& best) {
    if (!o.IsOnInTree()) return;
    if (const auto* canvas = o.Get<Canvas>()) sortOrder = canvas->sortOrder;
    LayoutRect::Rect rect = parentRect;
    if (const auto* lr = o.Get<LayoutRect>()) {
        rect = lr->RectIn(parentRect);
        // The costlier test comes last, so it runs just for objects that hold the point and would
        // beat the current best.
        if (rect.Contains(p) && (!best.object || sortOrder >= best.sortOrder) && stops(o))
            best = {&o, sortOrder};
    }
    // Children are visited even when the point misses this rectangle, so a child reaching outside
    // its parent can still be hit.
    for (const Transform* t : o.transform.Children())
        Walk(t->Object(), rect, sortOrder, p, stops, best);
}

// Used for taps: an object with handlers but no clickable button is passed over and does not block
// a button beneath it, while a card does.
bool ButtonOrCard(const SceneObject& o) {
    const auto* b = o.Get<Button>();
    return (b && b->CanClick()) || Catches(o);
}

bool PressableOrCard(const SceneObject& o) {
    return Pressable(o) || Catches(o);
}

}  // namespace

PointerInput::PointerInput(Engine& engine) : engine_(engine) {
    touches_.reserve(10);
}

Vec2 PointerInput::PointOf(const SceneObject& o, Vec2 fallback) {
    const auto* lr = o.Get<LayoutRect>();
    return lr ? lr->GetRect().Center() : fallback;
}

void PointerInput::NoteTouch(int pointerId, Vec2 position, Vec2 delta) {
    pressed_ = true;
    position_ = position;
    // Keeps one entry per pointer: moves of 3 and 4 pixels within a frame leave a delta of 7 and
    // the latest position.
    for (Touch& t : touches_) {
        if (t.pointerId == pointerId) {
            t.position = position;
            t.delta = t.delta + delta;
            return;
        }
    }
    touches_.push_back({pointerId, position, delta});
}

bool PointerInput::Click(SceneObject& target, int pointerId) {
    return ClickAt(target, PointOf(target, position_), pointerId);
}

bool PointerInput::ClickAt(SceneObject& target, Vec2 at, int pointerId) {
    if (!target.IsOnInTree()) return false;
    // Noted before delivery, so a handler that reads the touches or Pressed already sees this
    // click.
    NoteTouch(pointerId, at, {});
    const PointerEvent ev{at, {}, pointerId, at};
    Deliver(engine_, target, &PointerHandler::OnPointerDown, ev);
    Deliver(engine_, target, &PointerHandler::OnPointerUp, ev);
    Deliver(engine_, target, &PointerHandler::OnPointerClick, ev);
    // Click tests the button again, so a handler that has just disabled it stops the click. The
    // result is still true, since it reports an active target and not a clicked button.
    if (auto* button = target.Get<Button>()) button->Click();
    return true;
}

bool PointerInput::Drag(SceneObject& target, Vec2 delta, int pointerId) {
    if (!target.IsOnInTree()) return false;
    // Must be read before NoteTouch overwrites position_, the fallback for a target without a
    // LayoutRect.
    const Vec2 from = PointOf(target, position_);
    const Vec2 to = from + delta;
    axis_ = axis_ + delta;
    NoteTouch(pointerId, to, delta);
    Deliver(engine_, target, &PointerHandler::OnPointerDown, {from, {}, pointerId, from});
    Deliver(engine_, target, &PointerHandler::OnBeginDrag, {from, delta, pointerId, from});
    Deliver(engine_, target, &PointerHandler::OnDrag, {to, delta, pointerId, from});
    Deliver(engine_, target, &PointerHandler::OnEndDrag, {to, delta, pointerId, from});
    Deliver(engine_, target, &PointerHandler::OnPointerUp, {to, {}, pointerId, from});
    return true;
}

void PointerInput::Motion(Vec2 at, Vec2 delta, int pointerId) {
    axis_ = axis_ + delta;
    NoteTouch(pointerId, at, delta);
}

Button* PointerInput::HitTest(Vec2 screen) const {
    TargetHit best;
    const LayoutRect::Rect bounds = engine_.Get<Screen>().Bounds();
    for (SceneObject* root : engine_.Roots()) Walk(*root, bounds, 0, screen, ButtonOrCard, best);
    if (!best.object) return nullptr;
    auto* button = best.object->Get<Button>();
    return button && button->CanClick() ? button : nullptr;  // else a card took it
}

SceneObject* PointerInput::TargetAt(Vec2 screen) const {
    TargetHit best;
    const LayoutRect::Rect bounds = engine_.Get<Screen>().Bounds();
    for (SceneObject* root : engine_.Roots()) Walk(*root, bounds, 0, screen, PressableOrCard, best);
    // A card that also has a running handler or clickable button counts as pressable and is
    // returned itself.
    return best.object && Pressable(*best.object) ? best.object : nullptr;
}

PointerInput::Held* PointerInput::FindHeld(int pointerId) {
    for (Held& h : held_) {
        if (h.pointerId == pointerId) return &h;
    }
    return nullptr;
}

bool PointerInput::Down(int pointerId, Vec2 at) {
    if (FindHeld(pointerId)) Up(pointerId, at);  // a lost release: end the old press first
    NoteTouch(pointerId, at, {});
    SceneObject* target = TargetAt(at);
    // Recorded even without a target, so later moves still feed the axes, and before the hook
    // runs, so a release made inside it finds this press.
    held_.push_back({pointerId, target, at, at, false});
    if (!target) return false;
    Deliver(engine_, *target, &PointerHandler::OnPointerDown, {at, {}, pointerId, at});
    return true;
}

void PointerInput::Move(int pointerId, Vec2 at) {
    Held* h = FindHeld(pointerId);
    if (!h) return;
    const Vec2 delta = at - h->at;
    h->at = at;
    axis_ = axis_ + delta;
    NoteTouch(pointerId, at, delta);
    SceneObject* target = h->target.Get();
    if (!target || !target->IsOnInTree()) return;
    // New presses can make held_ reallocate, which would leave h dangling.
    const Held snapshot = *h;  // a hook may press or release other pointers
    if (!snapshot.dragging) {
        const Vec2 moved = at - snapshot.pressAt;
        // Squared lengths avoid a root: wandering 3 by 4 gives 25, below 36, and stays a click; 4
        // by 5 gives 41 and begins a drag.
        if (moved.x * moved.x + moved.y * moved.y < kDragThreshold * kDragThreshold) return;
        // Set before OnBeginDrag, so a release from inside that hook ends as a drag and not as a
        // click.
        if (Held* again = FindHeld(pointerId)) again->dragging = true;
        Deliver(engine_, *target, &PointerHandler::OnBeginDrag,
                {at, at - snapshot.pressAt, pointerId, snapshot.pressAt});
    }
    // The move that begins a drag also sends this. After two moves of 4 pixels, OnBeginDrag
    // carries the full 8 and OnDrag the last 4.
    Deliver(engine_, *target, &PointerHandler::OnDrag, {at, delta, pointerId, snapshot.pressAt});
}

void PointerInput::Up(int pointerId, Vec2 at) {
    Held* h = FindHeld(pointerId);
    if (!h) return;
    // Copied and erased before any hook runs, so a nested Up for the same pointer finds nothing
    // and cannot deliver the release twice.
    const Held released = *h;
    held_.erase(held_.begin() + (h - held_.data()));
    NoteTouch(pointerId, at, {});
    SceneObject* target = released.target.Get();
    if (!target || !target->IsOnInTree()) return;
    const PointerEvent ev{at, at - released.at, pointerId, released.pressAt};
    if (released.dragging) Deliver(engine_, *target, &PointerHandler::OnEndDrag, ev);
    Deliver(engine_, *target, &PointerHandler::OnPointerUp, ev);
    if (released.dragging) return;
    // The rectangle is computed now, after the hooks, so a target they moved is tested where it
    // is. A target without a LayoutRect is clicked wherever the pointer ends.
    if (const auto* lr = target->Get<LayoutRect>(); lr && !lr->GetRect().Contains(at)) return;
    Deliver(engine_, *target, &PointerHandler::OnPointerClick, ev);
    if (auto* button = target->Get<Button>()) button->Click();
}

// Goes from the newest press to the oldest, rereading held_ each time because hooks may change it.
// A press that never dragged can still click here.
void PointerInput::ReleaseAll() {
    while (!held_.empty()) Up(held_.back().pointerId, held_.back().at);
}

Button* PointerInput::Tap(Vec2 screen, int pointerId) {
    Button* button = HitTest(screen);
    if (!button) {
        // A tap that finds no button still counts as a touch this frame.
        NoteTouch(pointerId, screen, {});
        return nullptr;
    }
    ClickAt(button->GetObject(), screen, pointerId);
    return button;
}

const Touch& PointerInput::GetTouch(int index) const {
    // Static, so the reference returned for a bad index stays valid.
    static const Touch kNone{};
    return index >= 0 && index < TouchCount() ? touches_[static_cast<std::size_t>(index)] : kNone;
}

void PointerInput::EndOfFrame() {
    axis_ = {};
    pressed_ = false;
    touches_.clear();
}

}  // namespace eng
