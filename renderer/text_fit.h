#pragma once
// FitText: how a label's text goes into its rectangle with the real font. It shrinks first
// (from the label's size down to its minimum), then wraps at spaces (largest size first),
// and when even the minimum size does not fit it is clipped to the rectangle. The renderer
// draws what this returns, and the UI checks ask it whether a text fits.
#include <string_view>
#include <vector>

#include "engine/ui/layout_rect.h"

namespace gfx {

class FontAtlas;

struct FittedText {
    float size = 0;
    std::vector<std::string_view> lines;  // views into the text given
    bool clipped = false;                 // does not fit even at the minimum size
    float width = 0, height = 0;          // of the block of lines, UI units
};

// `minSize` <= 0 means the label may not shrink. Reuses `out`'s storage.
void FitText(const FontAtlas& font, std::string_view text, const eng::LayoutRect::Rect& r,
             float size, float minSize, bool wrap, FittedText& out);

// The smallest size a label of `size` shrinks to when the scene sets none.
float DefaultMinSize(float size);

}  // namespace gfx
