/*
 * Applies a new screen size, with a negative width or height becoming 0.
 */
#include "engine/ui/screen.h"

#include <algorithm>

namespace eng {

void Screen::SetSize(int w, int h) {
    width = std::max(w, 0);
    height = std::max(h, 0);
    safeArea = Bounds();
}

}  // namespace eng
