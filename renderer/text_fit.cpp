/*
 * Finds the largest tried font size at which a text fits a rectangle. FitText steps the size down,
 * and at each step BreakLines splits the text and Measure checks the result. The lines are views
 * into the caller's text, which must outlive the FittedText.
 */
#include "renderer/text_fit.h"

#include <algorithm>

#include "renderer/font_atlas.h"

namespace gfx {

namespace {

// Half a unit of slack: rectangles and glyph advances are fractional.
constexpr float kSlack = 0.5f;

void BreakLines(const FontAtlas& font, std::string_view text, float width, float size, bool wrap,
                std::vector<std::string_view>& lines) {
    lines.clear();
    std::size_t start = 0;
    // With <=, an empty text still gives one empty line, and so does a trailing newline.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view para = text.substr(start, end - start);
        while (wrap && width > 0 && font.Measure(para, size) > width + kSlack) {
            std::size_t cut = std::string_view::npos;
            for (std::size_t sp = para.find(' '); sp != std::string_view::npos;
                 sp = para.find(' ', sp + 1)) {
                // Stops at the first prefix that is too wide, so cut holds the last space that
                // fits.
                if (font.Measure(para.substr(0, sp), size) > width + kSlack) break;
                cut = sp;
            }
            if (cut == std::string_view::npos) break;  // one word longer than the line
            lines.push_back(para.substr(0, cut));
            para = para.substr(cut + 1);
        }
        lines.push_back(para);
        start = end + 1;
    }
}

// Fills in the size, width and height even when it returns false.
bool Measure(const FontAtlas& font, const eng::LayoutRect::Rect& r, float size, FittedText& out) {
    float widest = 0;
    for (std::string_view line : out.lines) widest = std::max(widest, font.Measure(line, size));
    out.size = size;
    out.width = widest;
    out.height =
        font.LineHeight() * size / FontAtlas::kPixelSize * static_cast<float>(out.lines.size());
    return widest <= r.width + kSlack && out.height <= r.height + kSlack;
}

}  // namespace

float DefaultMinSize(float size) {
    // Size 30 gives 18, 20 gives 14, and 10 stays 10.
    return std::min(size, std::max(14.f, size * 0.6f));
}

void FitText(const FontAtlas& font, std::string_view text, const eng::LayoutRect::Rect& r,
             float size, float minSize, bool wrap, FittedText& out) {
    out.clipped = false;
    if (minSize <= 0 || minSize > size) minSize = size;
    constexpr float kStep = 0.93f;
    // Shrinking on unwrapped lines is tried down to minSize before wrapping starts again from full
    // size.
    for (int pass = 0; pass < (wrap ? 2 : 1); ++pass) {
        // The max makes sure minSize itself is tried: 20 with a minimum of 14 goes 18.6, 17.3,
        // 16.1, 15.0, 14.
        for (float s = size;; s = std::max(minSize, s * kStep)) {
            BreakLines(font, text, r.width, s, pass == 1, out.lines);
            if (Measure(font, r, s, out)) return;
            if (s <= minSize) break;
        }
    }
    BreakLines(font, text, r.width, minSize, wrap, out.lines);
    Measure(font, r, minSize, out);
    out.clipped = true;
}

}  // namespace gfx
