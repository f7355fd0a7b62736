#pragma once
// The UI check: what a player would see wrong on the screen as it is now, measured with the
// font the renderer draws with. One line per fault:
//   - a visible text that does not fit its rectangle even at its minimum size;
//   - a visible control a player could use (a clickable button, a live pointer handler)
//     whose centre lies under another control or a panel's card (a picture that takes the
//     pointer) drawn above it, or under a banner;
//   - a visible button (interactable or greyed) whose caption is its object's name, or that
//     shows neither caption nor icon;
//   - a visible picture the renderer does not know (it would draw as a placeholder).
#include <set>
#include <string>
#include <vector>

namespace eng {
class Engine;
}
namespace gfx {
class FontAtlas;
}

namespace desk {

struct UiCheckRules {
    std::set<std::string> overlays;   // object names that lie over others on purpose
    std::set<std::string> wordNames;  // object names that are also the player's word
};

std::vector<std::string> UiFaults(eng::Engine& engine, const gfx::FontAtlas& font,
                                  const UiCheckRules& rules);

}  // namespace desk
