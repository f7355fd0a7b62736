/*
 * Measures labels by counting UTF-8 code points. LineCount turns the LayoutRect's width into a
 * number of glyphs per line and hands it to CountLines, which splits the text at '\n' and wraps
 * each paragraph through ParagraphLines. PreferredHeight scales that count, while PreferredWidth
 * scans the text itself and ignores wrapping.
 */
#include "engine/ui/text_label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/objects/scene_object.h"
#include "engine/ui/layout_rect.h"

namespace eng {

namespace {

// Bytes of the form 10xxxxxx continue a code point; skipping them counts a two-byte "é" as one
// glyph.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Lines one paragraph (no '\n') takes, wrapped greedily at word boundaries; a word longer
// than a line is broken.
int ParagraphLines(const std::string& text, std::size_t begin, std::size_t end, int maxGlyphs) {
    int lines = 1;
    int used = 0;  // glyphs on the current line
    std::size_t i = begin;
    while (i < end) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        int word = 0;
        while (i < end && text[i] != ' ') {
            if (!IsContinuation(text[i])) ++word;
            ++i;
        }
        // The 1 is the space between words, however many were typed: "hello world" needs 5 + 1 + 5
        // = 11 glyphs.
        if (used > 0 && used + 1 + word <= maxGlyphs) {
            used += 1 + word;
            continue;
        }
        if (used > 0) ++lines;
        // With 10 glyphs per line, a word of 25 adds two lines and leaves 5 glyphs on the last.
        while (word > maxGlyphs) {
            ++lines;
            word -= maxGlyphs;
        }
        used = word;
    }
    return lines;
}

}  // namespace

int CountLines(const std::string& text, int maxGlyphs) {
    if (text.empty()) return 0;
    int lines = 0;
    std::size_t begin = 0;
    while (true) {
        // find gives npos after the last '\n', which min turns into the text's end. A trailing
        // '\n' still adds an empty line.
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        lines += maxGlyphs > 0 ? ParagraphLines(text, begin, end, maxGlyphs) : 1;
        if (end == text.size()) break;
        begin = end + 1;
    }
    return lines;
}

int TextLabel::LineCount() const {
    int maxGlyphs = 0;
    if (wordWrap && fontSize > 0) {
        if (const auto* rect = GetObject().Get<LayoutRect>()) {
            const float glyph = fontSize * kGlyphWidthEm;
            // Width 100 at size 14 gives 100 / 7, so 14 glyphs. The floor of 1 matters because
            // CountLines takes 0 as no wrapping.
            maxGlyphs = std::max(1, static_cast<int>(std::floor(rect->GetRect().width / glyph)));
        }
    }
    return CountLines(text, maxGlyphs);
}

float TextLabel::PreferredHeight() const {
    return static_cast<float>(LineCount()) * fontSize * kLineHeightEm;
}

float TextLabel::PreferredWidth() const {
    int longest = 0, current = 0;
    for (char c : text) {
        if (c == '\n') {
            current = 0;
        } else if (!IsContinuation(c)) {
            longest = std::max(longest, ++current);
        }
    }
    return static_cast<float>(longest) * fontSize * kGlyphWidthEm;
}

}  // namespace eng
