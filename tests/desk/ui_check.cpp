/*
 * Walks the live object tree depth first, carrying the parent's rectangle and canvas layer down,
 * and tests each visible object by itself for its text, picture and caption. The same walk
 * collects the usable controls and the pictures that take the pointer. These are compared with
 * each other and with the banners only after all roots have been walked, because something drawn
 * later can lie over a control met earlier. Faults are gathered in one list of strings, and an
 * empty list means none were found.
 */
#include "tests/desk/ui_check.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/screen.h"
#include "engine/ui/text_label.h"
#include "renderer/ad_overlay.h"
#include "renderer/text_fit.h"
#include "renderer/ui_pictures.h"

namespace desk {

namespace {

using Rect = eng::LayoutRect::Rect;

// Layer, then order, decides what lies on top: the higher layer wins, and within one layer the
// object visited later. The pointer is borrowed, so the tree must not change between the walk and
// the comparison.
struct Control {
    const eng::SceneObject* object;
    Rect rect;
    int layer;
    int order;
};

struct Walker {
    const gfx::FontAtlas& font;
    const UiCheckRules& rules;
    std::vector<std::string>& faults;
    std::vector<Control> controls;
    std::vector<Control> cards;  // pictures that take the pointer: panels' cards
    gfx::FittedText fitted;
    int order = 0;

    void Fault(const eng::SceneObject& o, const std::string& what) {
        faults.push_back(o.Path() + ": " + what);
    }

    // A switched-off object ends its whole branch. The nearest canvas sets the layer outright,
    // replacing the inherited one, and an object without a layout rectangle hands its parent's on
    // unchanged.
    void Walk(const eng::SceneObject& o, const Rect& parent, int layer) {
        if (!o.IsOnInTree()) return;
        if (const auto* canvas = o.Get<eng::Canvas>()) layer = canvas->sortOrder;
        Rect r = parent;
        if (const auto* lr = o.Get<eng::LayoutRect>()) r = lr->RectIn(parent);
        Check(o, r, layer);
        for (const eng::Transform* t : o.transform.Children()) Walk(t->Object(), r, layer);
    }

    void Check(const eng::SceneObject& o, const Rect& r, int layer) {
        // Counted for each visited object, so a parent comes below its children, and an earlier
        // sibling's branch below a later sibling.
        ++order;
        if (const auto* label = o.Get<eng::TextLabel>();
            label && label->Enabled() && !label->text.empty()) {
            const float min =
                label->minFontSize > 0 ? label->minFontSize : gfx::DefaultMinSize(label->fontSize);
            gfx::FitText(font, label->text, r, label->fontSize, min, label->wordWrap, fitted);
            if (fitted.clipped) {
                char size[96];
                std::snprintf(size, sizeof size, "does not fit %.0f x %.0f at size %.0f",
                              static_cast<double>(r.width), static_cast<double>(r.height),
                              static_cast<double>(min));
                Fault(o, "text \"" + label->text + "\" " + size);
            }
        }
        if (const auto* image = o.Get<eng::Image>();
            image && image->Enabled() && !gfx::IsKnownPicture(image->picture))
            Fault(o, "picture \"" + image->picture + "\" is a placeholder");
        if (const auto* image = o.Get<eng::Image>();
            image && image->CatchesPointer() && o.Get<eng::LayoutRect>())
            cards.push_back({&o, r, layer, order});
        const auto* button = o.Get<eng::Button>();
        bool handler = false;
        std::vector<eng::PointerHandler*> handlers;
        o.GetAll(handlers);
        for (const auto* h : handlers) handler = handler || h->IsRunning();
        // A button that cannot be clicked takes no part in the overlap test unless a running
        // pointer handler sits on the same object.
        if ((button && button->CanClick()) || handler) {
            if (o.Get<eng::LayoutRect>()) controls.push_back({&o, r, layer, order});
        }
        // A greyed button still says what it will do (a rewarded offer waiting for its ad).
        if (button && button->IsRunning()) CheckCaption(o, *button);
    }

    // "Back_Home" becomes "back home". The cast to unsigned char is needed because tolower is
    // undefined for negative values, which bytes outside ASCII can be.
    static std::string Plain(std::string s) {
        std::replace(s.begin(), s.end(), '_', ' ');
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }

    static const eng::TextLabel* CaptionOf(const eng::SceneObject& o) {
        if (const auto* l = o.Get<eng::TextLabel>(); l && o.IsOnInTree() && !l->text.empty())
            return l;
        for (std::size_t i = 0; i < o.ChildCount(); ++i) {
            if (const auto* l = CaptionOf(*o.Child(i))) return l;
        }
        return nullptr;
    }

    static bool HasPicture(const eng::SceneObject& o) {
        if (const auto* im = o.Get<eng::Image>();
            im && o.IsOnInTree() && !gfx::IsPlainPicture(im->picture))
            return true;
        for (std::size_t i = 0; i < o.ChildCount(); ++i) {
            if (HasPicture(*o.Child(i))) return true;
        }
        return false;
    }

    void CheckCaption(const eng::SceneObject& o, const eng::Button&) {
        const eng::TextLabel* caption = CaptionOf(o);
        // The comparison ignores case and underscores, but the exemption takes the exact object
        // name: with "Play" in wordNames, an object named "play" is still reported.
        if (!caption && !HasPicture(o)) {
            Fault(o, "button shows neither a caption nor an icon");
        } else if (caption && Plain(caption->text) == Plain(o.name) &&
                   !rules.wordNames.count(o.name)) {
            Fault(o, "caption \"" + caption->text + "\" is the object's name");
        }
    }

    void Overlaps(const std::vector<Rect>& banners) {
        for (const Control& a : controls) {
            if (rules.overlays.count(a.object->name)) continue;
            const eng::Vec2 c = a.rect.Center();
            auto above = [&](const Control& b) {
                return b.layer > a.layer || (b.layer == a.layer && b.order > a.order);
            };
            // Under a modal backdrop a control waits for the dialog: nothing to report.
            if (std::any_of(controls.begin(), controls.end(), [&](const Control& b) {
                    // The factors come to ten times the control's area: a 200 x 100 control needs
                    // a backdrop of more than 200000, which one of 1920 x 1080 passes. A match
                    // skips the banner test as well.
                    return above(b) && rules.overlays.count(b.object->name) && b.rect.Contains(c) &&
                           b.rect.width * b.rect.height > 0.5f * a.rect.width * a.rect.height * 20;
                }))
                continue;
            for (const Control& b : controls) {
                if (&a == &b || !above(b) || rules.overlays.count(b.object->name)) continue;
                // A control's own parts (a caption, an icon) are not in its way.
                bool inside = false;
                // Climbs all the way to the root, since a part may sit several levels below the
                // control.
                for (const eng::SceneObject* p = b.object->Parent(); p && !inside; p = p->Parent())
                    inside = p == a.object;
                if (!inside && b.rect.Contains(c))
                    Fault(*a.object, "centre covered by " + b.object->Path());
            }
            // A card drawn above takes the presses meant for the control.
            for (const Control& b : cards) {
                if (b.object == a.object || !above(b) || rules.overlays.count(b.object->name))
                    continue;
                if (b.rect.Contains(c))
                    Fault(*a.object, "centre under the card " + b.object->Path());
            }
            for (const Rect& banner : banners) {
                // Touching edges count as apart: a control ending at x = 100 is clear of a banner
                // starting there. Unlike the tests above, the whole rectangle counts here, not
                // just the centre.
                const bool apart =
                    a.rect.x >= banner.x + banner.width || banner.x >= a.rect.x + a.rect.width ||
                    a.rect.y >= banner.y + banner.height || banner.y >= a.rect.y + a.rect.height;
                if (!apart) Fault(*a.object, "under a banner");
            }
        }
    }
};

}  // namespace

std::vector<std::string> UiFaults(eng::Engine& engine, const gfx::FontAtlas& font,
                                  const UiCheckRules& rules) {
    std::vector<std::string> faults;
    Walker w{font, rules, faults, {}, {}, {}, 0};
    const Rect bounds = engine.Get<eng::Screen>().Bounds();
    for (eng::SceneObject* root : engine.Roots()) {
        // Layer 0 holds for objects with no canvas above them. The order count runs on from root
        // to root, so later roots lie above earlier ones in the same layer.
        if (!root->IsDestroyPending()) w.Walk(*root, bounds, 0);
    }
    std::vector<Rect> banners;
    gfx::VisibleBanners(engine, banners);
    w.Overlaps(banners);
    return faults;
}

}  // namespace desk
