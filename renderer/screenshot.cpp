/*
 * Reads the back buffer into tightly packed RGB bytes and hands them to stb to write as a PNG.
 */
#include "renderer/screenshot.h"

#include <stb/stb_image_write.h>
#include "renderer/gl.h"

#include <vector>

namespace gfx {

bool SaveScreenshot(const std::filesystem::path& file, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "the window has no size";
        return false;
    }
    const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    std::vector<unsigned char> pixels(w * h * 3);
    // The default alignment of 4 would pad rows: 5 pixels are 15 bytes but would take 16,
    // overrunning the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Call before the buffer swap, after which the back buffer's contents are undefined.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows run bottom-up; PNG's top-down.
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(file.string().c_str(), width, height, 3, pixels.data(), width * 3)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace gfx
