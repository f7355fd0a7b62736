/*
 * Answers one text question about the running game with one text reply. The question is split at
 * its first space into a keyword and an argument, and the first branch that knows the keyword
 * returns the reply. Object paths and field references go through the sim helpers, and rectangles
 * leave through the conversion to page pixels. Problems are told in the reply itself, starting
 * with "error: ", while a valid question that finds nothing gets a plain word such as "missing".
 */
#include "apps/bus-web/query.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/objects/scene_object.h"
#include "engine/prefs/page_storage.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/layout_rect.h"
#include "renderer/ad_overlay.h"
#include "scenario/paths.h"
#include "scenario/values.h"

namespace web {

namespace {

// UI units, origin bottom left, to page pixels, origin top left: "left top width height".
std::string PageRect(const PageView& view, const eng::LayoutRect::Rect& rect) {
    // Each axis has its own scale, and both screen sizes must be nonzero. With a canvas 400 pixels
    // high showing 800 units, sy is 0.5, so a rect at y 100 with height 200 gets top 400 - 300 *
    // 0.5 = 250 and height 100.
    const float sx = view.cssWidth / view.screenWidth, sy = view.cssHeight / view.screenHeight;
    char out[96];
    std::snprintf(out, sizeof out, "%.1f %.1f %.1f %.1f", rect.x * sx,
                  view.cssHeight - (rect.y + rect.height) * sy, rect.width * sx, rect.height * sy);
    return out;
}

}  // namespace

std::string Query(eng::Engine& engine, const PageView& view, std::string_view question) {
    const auto space = question.find(' ');
    // Without a space the count is npos, which takes the whole question as the keyword.
    const std::string_view word = question.substr(0, space);
    const std::string_view rest =
        space == std::string_view::npos ? std::string_view() : question.substr(space + 1);
    if (word == "scene") return engine.ActiveSceneName();
    if (word == "frames") return std::to_string(view.frames);
    if (word == "storage") return eng::page_storage::StateName(eng::page_storage::Current());
    if (word == "store") {
        auto* prefs = engine.Find<eng::Prefs>();
        if (!prefs || !prefs->HasKey(rest)) return "absent";
        // The text is asked for first, and when it comes back empty the integer is given instead,
        // so the reply does not tell which type was stored.
        return prefs->GetString(rest, "").empty() ? std::to_string(prefs->GetInt(rest))
                                                  : prefs->GetString(rest);
    }
    if (word == "visible" || word == "rect") {
        const sim::Resolved r = sim::ResolvePath(engine, rest);
        // A path with status Bad is an error, while one that merely leads to no object is an
        // ordinary "missing".
        if (r.status == sim::Resolved::Status::Bad) return "error: " + r.message;
        if (!r.object) return "missing";
        if (word == "visible") return r.object->IsOnInTree() ? "true" : "false";
        const auto* lr = r.object->Get<eng::LayoutRect>();
        if (!lr) return "error: no LayoutRect there";
        return PageRect(view, lr->GetRect());
    }
    if (word == "adclose") {
        if (!view.ads || view.ads->CloseButton().width <= 0) return "none";
        return PageRect(view, view.ads->CloseButton());
    }
    if (word == "value") {
        const sim::ResolvedField f = sim::ResolveField(engine, rest);
        if (!f.target) return "error: " + f.error;
        eng::Value v;
        std::string error;
        if (!sim::ReadField(*f.target, v, &error)) return "error: " + error;
        return sim::Show(v);
    }
    return "error: unknown question " + std::string(word);
}

}  // namespace web
