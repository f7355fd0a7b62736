#pragma once
// TextLabel: a line or block of text. There is no font rasteriser in a headless engine, so
// sizes come from a simple metric: every glyph is kGlyphWidthEm × fontSize wide and a line
// is kLineHeightEm × fontSize high. With wordWrap on and a LayoutRect on the same object,
// words wrap at that rectangle's width; otherwise only '\n' breaks lines.
#include <string>

#include "engine/core/math.h"
#include "engine/core/objects/component.h"

namespace eng {

class TextLabel : public Component {
  public:
    static constexpr float kGlyphWidthEm = 0.5f;
    static constexpr float kLineHeightEm = 1.2f;

    std::string text;
    Color color;
    float fontSize = 14;
    // The smallest size a drawn label shrinks to before it wraps (0: the renderer's default).
    float minFontSize = 0;
    bool wordWrap = true;
    bool overflow = false;  // true: text may run past its rectangle; false: clipped to it

    void SetText(std::string value) { text = std::move(value); }
    void SetOpacity(float alpha) { color.a = Clamp01(alpha); }

    // Lines the text takes at the current width, and their height.
    int LineCount() const;
    float PreferredHeight() const;
    float PreferredWidth() const;  // the longest line, unwrapped
};

// Lines `text` takes when wrapped at `maxGlyphs` glyphs per line (0: no wrapping). Counts
// UTF-8 code points; an empty text takes no line.
int CountLines(const std::string& text, int maxGlyphs);

}  // namespace eng
