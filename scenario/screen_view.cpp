#include "scenario/screen_view.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_input.h"
#include "engine/ui/text_label.h"
#include "platform/admob/mobile_ads.h"
#include "platform/adsim/ad_kind.h"
#include "platform/max/max_sdk.h"
#include "scenario/tokenizer.h"

namespace sim {

namespace {

// The path of `o` below `top`, for lines indented under the panel.
std::string Below(const eng::SceneObject& o, const eng::SceneObject& top) {
    std::string out;
    for (const eng::SceneObject* p = &o; p && p != &top; p = p->Parent())
        out = "/" + QuoteIfNeeded(p->name) + out;
    return out.substr(1);
}

// The first text shown on or below a button: its caption.
const std::string* Caption(const eng::SceneObject& o) {
    if (auto* label = o.Get<eng::TextLabel>(); label && o.IsOnInTree()) return &label->text;
    for (std::size_t i = 0; i < o.ChildCount(); ++i) {
        if (const std::string* t = Caption(*o.Child(i))) return t;
    }
    return nullptr;
}

// Whether anything of `o` is drawn: a visible image, text, input, slider or button.
bool Drawn(const eng::SceneObject& o) {
    if (!o.IsOnInTree()) return false;
    if (o.Get<eng::Image>() || o.Get<eng::TextLabel>() || o.Get<eng::TextInput>() ||
        o.Get<eng::Slider>() || o.Get<eng::Button>())
        return true;
    for (std::size_t i = 0; i < o.ChildCount(); ++i) {
        if (Drawn(*o.Child(i))) return true;
    }
    return false;
}

// What the object itself shows, as "button  \"Play\"" or "text  \"0\""; empty for nothing.
std::string Shows(const eng::SceneObject& o) {
    if (auto* button = o.Get<eng::Button>()) {
        std::string out = "button";
        if (!button->CanClick()) out += button->Enabled() ? " (not interactable)" : " (disabled)";
        if (const std::string* caption = Caption(o); caption && !caption->empty())
            out += "  " + Quote(*caption);
        return out;
    }
    if (auto* label = o.Get<eng::TextLabel>(); label && !label->text.empty())
        return "text  " + Quote(label->text);
    if (auto* input = o.Get<eng::TextInput>()) return "input  " + Quote(input->text);
    if (auto* slider = o.Get<eng::Slider>()) {
        char value[32];
        std::snprintf(value, sizeof value, "%g", static_cast<double>(slider->value));
        return std::string("slider  ") + value;
    }
    return {};
}

// The visible things below a panel, one line each, by their path under it.
void ShowPanel(const eng::SceneObject& o, const eng::SceneObject& panel, std::ostream& out) {
    for (std::size_t i = 0; i < o.ChildCount(); ++i) {
        const eng::SceneObject& child = *o.Child(i);
        if (!child.IsOnInTree()) continue;
        if (std::string shows = Shows(child); !shows.empty()) {
            const auto space = shows.find(' ');
            out << "      " << shows.substr(0, space) << " " << Below(child, panel)
                << (space == std::string::npos ? "" : shows.substr(space)) << "\n";
        }
        if (!child.Get<eng::Button>()) ShowPanel(child, panel, out);  // captions shown
    }
}

// Canvases with no canvas above them, in hierarchy order; hidden subtrees are skipped.
void CollectCanvases(const eng::SceneObject& o, std::vector<const eng::SceneObject*>& out) {
    if (!o.IsOnInTree()) return;
    if (const auto* canvas = o.Get<eng::Canvas>(); canvas && canvas->IsRunning()) {
        out.push_back(&o);
        return;
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i) CollectCanvases(*o.Child(i), out);
}

// The simulated ad networks draw above the game: the full-screen ad and the visible views.
void ShowAds(eng::Engine& engine, std::ostream& out) {
    const std::pair<const char*, const plat::adsim::AdNetworkSim*> networks[] = {
        {"max", engine.Find<plat::MaxSdk>()},
        {"admob", engine.Find<plat::admob::MobileAds>()},
    };
    for (const auto& [name, network] : networks) {
        if (!network) continue;
        if (const auto& ad = network->OnScreen()) {
            out << "  full-screen ad: " << name << " " << plat::adsim::KindName(ad->kind) << " "
                << ad->unitId << " (covers the game)\n";
        }
        for (const plat::adsim::AdView& view : network->Views()) {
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
    // Every top-level canvas (one with no canvas above it), wherever it lives: the menu's,
    // the alert's and the persistent layer's (consent, no internet) alike, bottom layer first.
    std::vector<const eng::SceneObject*> canvases;
    for (eng::SceneObject* root : engine.Roots()) {
        if (!root->IsDestroyPending()) CollectCanvases(*root, canvases);
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const auto* a, const auto* b) {
        return a->template Get<eng::Canvas>()->sortOrder <
               b->template Get<eng::Canvas>()->sortOrder;
    });
    bool any = false;
    for (const eng::SceneObject* top : canvases) {
        if (!Drawn(*top)) continue;
        any = true;
        out << "  canvas " << top->Path() << " (sort order " << top->Get<eng::Canvas>()->sortOrder
            << ")\n";
        for (std::size_t i = 0; i < top->ChildCount(); ++i) {
            const eng::SceneObject& panel = *top->Child(i);
            if (!Drawn(panel)) continue;  // hidden, or a holder of scripts only
            const std::string shows = Shows(panel);
            out << "    " << QuoteIfNeeded(panel.name) << (shows.empty() ? "" : "  " + shows)
                << "\n";
            if (!panel.Get<eng::Button>()) ShowPanel(panel, panel, out);
        }
    }
    if (!any) out << "  nothing: no canvas is visible\n";
    ShowAds(engine, out);
}

std::string WhyNotClickable(const eng::SceneObject& object) {
    if (!object.IsOnInTree()) {
        if (!object.IsOn()) return object.Path() + " is switched off";
        const eng::SceneObject* off = object.Parent();
        while (off && off->IsOn()) off = off->Parent();
        return object.Path() + " is hidden: " + (off ? off->Path() : "an ancestor") +
               " is switched off";
    }
    auto* button = object.Get<eng::Button>();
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
