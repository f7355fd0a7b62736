/*
 * Walks the scene depth first for marked, clickable buttons and keeps the best candidate across
 * all roots. The press then goes through PointerInput, so pointer handlers on the control hear it
 * as well as its button.
 */
#include "engine/ui/back_key.h"

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_input.h"

namespace eng {

namespace {

void Walk(SceneObject& o, int sortOrder, SceneObject*& best, int& bestOrder) {
    if (!o.IsOnInTree()) return;
    // A nested canvas replaces the inherited order, with no adding: 5 inside 10 counts as 5 for
    // its whole subtree.
    if (const auto* canvas = o.Get<Canvas>()) sortOrder = canvas->sortOrder;
    if (const auto* mark = o.Get<BackAction>(); mark && mark->IsRunning()) {
        const auto* button = o.Get<Button>();
        // Visited in hierarchy order: ">=" lets the later one win a tie.
        if (button && button->CanClick() && (!best || sortOrder >= bestOrder)) {
            best = &o;
            bestOrder = sortOrder;
        }
    }
    for (const Transform* t : o.transform.Children()) Walk(t->Object(), sortOrder, best, bestOrder);
}

}  // namespace

SceneObject* BackTarget(Engine& engine) {
    SceneObject* best = nullptr;
    int order = 0;
    for (SceneObject* root : engine.Roots()) {
        if (!root->IsDestroyPending()) Walk(*root, 0, best, order);
    }
    return best;
}

bool PressBack(Engine& engine) {
    SceneObject* target = BackTarget(engine);
    // The null test must come first, as Click takes a reference.
    return target && engine.Get<PointerInput>().Click(*target);
}

}  // namespace eng
