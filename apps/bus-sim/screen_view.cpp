/*
 * Prints what can be seen and pressed at the moment, and explains why a click cannot land or seems
 * to do nothing. ShowScreen goes through the engine's roots, takes the active ones that carry a
 * Canvas and hands their active children to ShowPanel, which recurses down to buttons, texts and
 * inputs. The ads come last, because they are asked from the networks and not found in the scene
 * tree. The two Why functions return a sentence for the user, or an empty string when they find no
 * obstacle.
 */
#include "apps/bus-sim/screen_view.h"

#include "apps/bus-sim/tokenizer.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_input.h"
#include "engine/ui/text_label.h"
#include "platform/admob/mobile_ads.h"
#include "platform/adsim/ad_kind.h"
#include "platform/max/max_sdk.h"

namespace sim {

namespace {

// The path of `o` below `top`, for lines indented under the panel.
std::string Below(const eng::SceneObject& o, const eng::SceneObject& top) {
    std::string out;
    // Climbs from the object and puts each name in front: Label under Row under the panel gives
    // "/Row/Label", and the first slash is cut at the end. The walk also stops at a root, so a
    // `top` that is no ancestor yields the full path. The result is empty only when `o` is `top`
    // itself.
    for (const eng::SceneObject* p = &o; p && p != &top; p = p->Parent())
        out = "/" + QuoteIfNeeded(p->name) + out;
    return out.empty() ? "(the panel itself)" : out.substr(1);
}

// The first text shown on or below a button: its caption.
const std::string* Caption(const eng::SceneObject& o) {
    // A label with empty text still ends the search, and ShowPanel then prints no caption. The
    // pointer leads into the label component, so it must be used before the scene changes.
    if (auto* label = o.GetComponent<eng::TextLabel>(); label && o.ActiveInHierarchy())
        return &label->text;
    for (std::size_t i = 0; i < o.ChildCount(); ++i) {
        if (const std::string* t = Caption(*o.Child(i))) return t;
    }
    return nullptr;
}

// Prints at most one line for an object, with button before text before input. An object whose
// label is empty can still show up as an input.
void ShowPanel(const eng::SceneObject& o, const eng::SceneObject& panel, std::ostream& out) {
    if (!o.ActiveInHierarchy()) return;
    if (auto* button = o.GetComponent<eng::Button>()) {
        // A button that is enabled but cannot be clicked is reported as not interactable; disabled
        // is left for one whose component is off.
        out << "      button " << Below(o, panel)
            << (button->CanClick()  ? ""
                : button->Enabled() ? "  (not interactable)"
                                    : "  (disabled)");
        if (const std::string* caption = Caption(o); caption && !caption->empty())
            out << "  " << Quote(*caption);
        out << "\n";
    } else if (auto* label = o.GetComponent<eng::TextLabel>(); label && !label->text.empty()) {
        out << "      text " << Below(o, panel) << "  " << Quote(label->text) << "\n";
    } else if (auto* input = o.GetComponent<eng::TextInput>()) {
        out << "      input " << Below(o, panel) << "  " << Quote(input->text) << "\n";
    }
    // Stopping here also means that inputs or further buttons nested below a button are not
    // listed.
    if (o.GetComponent<eng::Button>()) return;  // its caption is shown with it
    for (std::size_t i = 0; i < o.ChildCount(); ++i) ShowPanel(*o.Child(i), panel, out);
}

// The simulated ad networks draw above the game: the full-screen ad and the visible views.
void ShowAds(eng::Engine& engine, std::ostream& out) {
    const std::pair<const char*, const plat::adsim::AdNetworkSim*> networks[] = {
        {"max", engine.Find<plat::MaxSdk>()},
        {"admob", engine.Find<plat::admob::MobileAds>()},
    };
    for (const auto& [name, network] : networks) {
        // A network the game has not set up is null here and leaves no line.
        if (!network) continue;
        if (const auto& ad = network->OnScreen()) {
            out << "  full-screen ad: " << name << " " << plat::adsim::KindName(ad->kind) << " "
                << ad->unitId << " (covers the game)\n";
        }
        for (const plat::adsim::AdView& view : network->Views()) {
            // Views() may hold views that are loaded or hidden, so visibility is asked for each
            // one.
            if (network->ViewVisible(view.unitId))
                out << "  " << name << " " << view.format << " " << view.unitId << " at "
                    << view.position << "\n";
        }
    }
}

}  // namespace

void ShowScreen(eng::Engine& engine, std::ostream& out) {
    out << "scene " << (engine.ActiveSceneName().empty() ? "(none)" : engine.ActiveSceneName())
        << ", time scale " << engine.GetTime().timeScale << "\n";
    bool any = false;
    for (eng::SceneObject* root : engine.Roots()) {
        if (root->IsDestroyPending() || !root->ActiveInHierarchy()) continue;
        auto* canvas = root->GetComponent<eng::Canvas>();
        if (!canvas) continue;
        // Set for the canvas, not its content: an active canvas without active panels still counts
        // as visible.
        any = true;
        out << "  canvas /" << QuoteIfNeeded(root->name) << " (sort order " << canvas->sortOrder
            << ")\n";
        for (std::size_t i = 0; i < root->ChildCount(); ++i) {
            const eng::SceneObject& panel = *root->Child(i);
            if (!panel.ActiveInHierarchy()) continue;
            out << "    " << QuoteIfNeeded(panel.name) << "\n";
            // The panel is passed as object and as top, so a button sitting on the panel prints as
            // "(the panel itself)".
            ShowPanel(panel, panel, out);
        }
    }
    if (!any) out << "  nothing: no canvas is visible\n";
    ShowAds(engine, out);
}

// Checks from the outside in and reports the first obstacle: hidden, no button, disabled, not
// interactable.
std::string WhyNotClickable(const eng::SceneObject& object) {
    if (!object.ActiveInHierarchy()) {
        if (!object.ActiveSelf()) return object.Path() + " is switched off";
        // The object itself is on, so the nearest switched-off ancestor is to blame. With /Canvas
        // off and Menu and Play on, /Canvas/Menu/Play is reported as hidden because of /Canvas.
        const eng::SceneObject* off = object.Parent();
        while (off && off->ActiveSelf()) off = off->Parent();
        return object.Path() + " is hidden: " + (off ? off->Path() : "an ancestor") +
               " is switched off";
    }
    auto* button = object.GetComponent<eng::Button>();
    if (!button) return object.Path() + " has no button";
    if (!button->Enabled()) return "the button on " + object.Path() + " is disabled";
    if (!button->interactable) return "the button on " + object.Path() + " is not interactable";
    return {};
}

std::string WhyNothingMoves(eng::Engine& engine) {
    if (engine.GetTime().timeScale > 0) return {};
    return "game time stands still (time scale 0, as behind an ad countdown): what the click "
           "starts waits until it runs again";
}

}  // namespace sim
