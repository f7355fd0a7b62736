#pragma once
// FontAtlas: the glyphs of Latin text (U+0020–U+017F), the arrows (U+2190–U+2199), the bullet
// and the ellipsis, rendered once with SDL2_ttf from
// a DejaVu font into one single-channel texture with mipmaps, so every label of a frame
// draws from one texture at any size. Code points outside the atlas draw as '?'.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {

struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas rectangle
    float width = 0, height = 0;           // pixels at the atlas size
    float left = 0, top = 0;               // from the pen on the baseline (top: up)
    float advance = 0;
};

class FontAtlas {
  public:
    static constexpr int kPixelSize = 48;
    static constexpr std::uint32_t kFirst = 0x20, kLast = 0x17f;
    static constexpr std::uint32_t kArrows = 0x2190, kArrowsLast = 0x2199;
    static constexpr std::uint32_t kBullet = 0x2022, kEllipsis = 0x2026;

    ~FontAtlas();
    // `file`: a TrueType font; false with a message when it cannot be read.
    bool Load(const std::string& file, std::string& error);
    unsigned Texture() const { return texture_; }
    const Glyph& Get(std::uint32_t codePoint) const;
    float Ascent() const { return ascent_; }
    float LineHeight() const { return lineHeight_; }
    // Width of one line at `size` pixels.
    float Measure(std::string_view text, float size) const;

  private:
    static int Slot(std::uint32_t cp);
    std::vector<Glyph> glyphs_;
    unsigned texture_ = 0;
    float ascent_ = 0, lineHeight_ = 0;
};

// Decodes the UTF-8 code point at text[i] and moves i past it (malformed bytes give '?').
std::uint32_t NextCodePoint(std::string_view text, std::size_t& i);

}  // namespace gfx
