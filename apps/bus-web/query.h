#pragma once
// The page's read-only test hook: a scenario-style question about the running game,
// answered as text. Used by the browser tests through Module.busQuery("...").
//
//   scene                 the active scene's name
//   store KEY             the preference's value ("absent" when it has none)
//   visible PATH          true/false (on in the hierarchy), or missing
//   value REF             a field's value, as the scenarios show it (@GameManager.Level_Number)
//   rect PATH             the element's rectangle in page pixels: left top width height
//   adclose               the full-screen ad's close button (page pixels), or none
//   storage               the browser storage's state (loading, saved, saving, in-memory)
//   frames                the frames drawn so far
// Anything else answers "error: ...".
#include <string>
#include <string_view>

namespace eng {
class Engine;
}
namespace gfx {
class AdOverlay;
}

namespace web {

struct PageView {
    float cssWidth = 1, cssHeight = 1;        // the canvas in page pixels
    float screenWidth = 1, screenHeight = 1;  // the engine's UI screen in its units
    long frames = 0;
    const gfx::AdOverlay* ads = nullptr;
};

std::string Query(eng::Engine& engine, const PageView& view, std::string_view question);

}  // namespace web
