/*
 * Resolves anchored rectangles in two directions. GetRect climbs the ancestors and recomputes each
 * level on every call, storing nothing. LayoutSubtree goes down once, handing each rectangle to
 * the children and storing it, so stored results age until the next pass. Both rest on RectIn.
 */
#include "engine/ui/layout_rect.h"

#include "engine/core/engine.h"
#include "engine/ui/screen.h"

namespace eng {

namespace {

void LayoutChildren(const SceneObject& o, const LayoutRect::Rect& rect) {
    for (const Transform* t : o.transform.Children()) {
        SceneObject& child = t->Object();
        if (auto* lr = child.Get<LayoutRect>()) {
            lr->LayoutSubtree(rect);
        } else {
            LayoutChildren(child, rect);  // plain objects pass their parent's rectangle through
        }
    }
}

}  // namespace

LayoutRect* ParentLayoutRect(const SceneObject& o) {
    for (SceneObject* p = o.Parent(); p; p = p->Parent()) {
        if (auto* lr = p->Get<LayoutRect>()) return lr;
    }
    return nullptr;
}

LayoutRect::Rect LayoutRect::RectIn(const Rect& given) const {
    const Rect& parent = safeArea ? GetEngine().Get<Screen>().safeArea : given;
    // With parent x 100, width 200, anchor 0.5 and offset 10, the edge lands at 100 + 100 + 10 =
    // 210.
    const float x0 = parent.x + parent.width * anchorMin.x + offsetMin.x;
    const float y0 = parent.y + parent.height * anchorMin.y + offsetMin.y;
    const float x1 = parent.x + parent.width * anchorMax.x + offsetMax.x;
    const float y1 = parent.y + parent.height * anchorMax.y + offsetMax.y;
    return {x0, y0, x1 - x0, y1 - y0};
}

LayoutRect::Rect LayoutRect::ParentRect() const {
    if (const LayoutRect* p = ParentLayoutRect(GetObject())) return p->GetRect();
    return GetEngine().Get<Screen>().Bounds();
}

LayoutRect::Rect LayoutRect::GetRect() const {
    return RectIn(ParentRect());
}

Vec2 LayoutRect::Size() const {
    const Rect r = GetRect();
    return {r.width, r.height};
}

void LayoutRect::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis != 0 && axis != 1) return;
    const Rect parent = ParentRect();
    const float span = axis == 0 ? parent.width : parent.height;
    float& lo = axis == 0 ? offsetMin.x : offsetMin.y;
    float& hi = axis == 0 ? offsetMax.x : offsetMax.y;
    const float aLo = span * (axis == 0 ? anchorMin.x : anchorMin.y);
    const float aHi = span * (axis == 0 ? anchorMax.x : anchorMax.y);
    const float p = axis == 0 ? pivot.x : pivot.y;
    // Edges are measured from the parent's own lower edge, so its x or y drops out. With span 200,
    // anchors 0 and 1, zero offsets, pivot 0.5 and size 100, the pivot sits at 100 and the new
    // left at 50; lo becomes 50 and hi 50 + 100 - 200 = -50.
    const float left = aLo + lo, right = aHi + hi;
    const float pivotAt = left + (right - left) * p;
    const float newLeft = pivotAt - size * p;
    lo = newLeft - aLo;
    hi = newLeft + size - aHi;
}

void LayoutRect::SetSize(Vec2 size) {
    SetSizeWithCurrentAnchors(0, size.x);
    SetSizeWithCurrentAnchors(1, size.y);
}

void LayoutRect::LayoutSubtree() {
    LayoutSubtree(ParentRect());
}

void LayoutRect::LayoutSubtree(const Rect& parent) {
    // Stored before the descent, because the children lay out against it.
    laidOut_ = RectIn(parent);
    LayoutChildren(GetObject(), laidOut_);
}

}  // namespace eng
