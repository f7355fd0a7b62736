/*
 * Renders a fixed set of glyphs into one coverage texture and answers lookups from it. Slot is the
 * one mapping from code point to glyph index: Load fills the table through it and Get reads
 * through it, so the table's size must follow Slot's ranges. Measure decodes with NextCodePoint
 * and adds up advances. Load must succeed before Get or Measure, which index the table directly,
 * and both Load and the destructor of a loaded atlas need the GL context.
 */
#include "renderer/font_atlas.h"

#include <SDL_ttf.h>
#include "renderer/gl.h"

#include <algorithm>
#include <cstring>

namespace gfx {

namespace {
constexpr int kAtlasSize = 1024;
// Empty texels around each glyph, so linear filtering does not pick up its neighbour.
constexpr int kPad = 2;
}  // namespace

// Needs i < text.size(). It moves i by at least one byte, so a loop over malformed text still
// ends.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    auto cont = [&](std::size_t k) {
        return k < text.size() && (static_cast<unsigned char>(text[k]) & 0xc0) == 0x80;
    };
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // The lead byte tells how many continuation bytes follow; -1 marks a stray continuation byte.
    int extra = b0 >= 0xf0 ? 3 : b0 >= 0xe0 ? 2 : b0 >= 0xc0 ? 1 : -1;
    if (extra < 0) {
        ++i;
        return '?';
    }
    // Keeps the lead byte's payload bits: mask 0x1f, 0x0f or 0x07 for one, two or three extra
    // bytes. The bytes E2 86 92 give 0x2, then 0x86, then 0x2192, the right arrow.
    std::uint32_t cp = b0 & (0x3f >> extra);
    for (int k = 1; k <= extra; ++k) {
        // Skips only the lead byte, so a valid character right after a cut-off sequence is still
        // decoded.
        if (!cont(i + static_cast<std::size_t>(k))) {
            ++i;
            return '?';
        }
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3f);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

// Packs the separate ranges without gaps: Latin takes slots 0 to 351, the arrows 352 to 361, the
// bullet 362 and the ellipsis 363. Anything else gives -1.
int FontAtlas::Slot(std::uint32_t cp) {
    if (cp >= kFirst && cp <= kLast) return static_cast<int>(cp - kFirst);
    constexpr int kArrowSlot = static_cast<int>(kLast - kFirst + 1);
    if (cp >= kArrows && cp <= kArrowsLast) return kArrowSlot + static_cast<int>(cp - kArrows);
    constexpr int kMore = kArrowSlot + static_cast<int>(kArrowsLast - kArrows + 1);
    if (cp == kBullet) return kMore;
    if (cp == kEllipsis) return kMore + 1;
    return -1;
}

FontAtlas::~FontAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

bool FontAtlas::Load(const std::string& file, std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("SDL_ttf: ") + TTF_GetError();
        return false;
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), kPixelSize);
    if (!font) {
        error = "cannot open the font " + file + ": " + TTF_GetError();
        return false;
    }
    ascent_ = static_cast<float>(TTF_FontAscent(font));
    lineHeight_ = static_cast<float>(TTF_FontLineSkip(font));
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
    // Must equal Slot's highest result plus one, here 364. The zero advance of a fresh glyph marks
    // it as missing for Get.
    glyphs_.assign(kLast - kFirst + 1 + kArrowsLast - kArrows + 1 + 2, Glyph{});
    int penX = kPad, penY = kPad, rowHeight = 0;
    const SDL_Color white{255, 255, 255, 255};
    for (std::uint32_t cp = kFirst; cp <= kArrowsLast; ++cp) {
        // The jumps follow rising code points, 0x180 to 0x2022, 0x2023 to 0x2026 and 0x2027 to
        // 0x2190; a new symbol has to fit into this chain and into Slot.
        if (cp == kLast + 1) cp = kBullet;  // skip to the few symbols past Latin
        if (cp == kBullet + 1) cp = kEllipsis;
        if (cp == kEllipsis + 1) cp = kArrows;
        if (Slot(cp) < 0) continue;
        Glyph& g = glyphs_[static_cast<std::size_t>(Slot(cp))];
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (!TTF_GlyphIsProvided32(font, cp) ||
            TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0)
            continue;
        // Stored before rendering, so a glyph that yields no surface still moves the pen.
        g.advance = static_cast<float>(advance);
        SDL_Surface* s = TTF_RenderGlyph32_Blended(font, cp, white);
        if (!s) continue;
        // A known pixel format puts alpha in the top byte, which the shift by 24 below relies on.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!rgba) continue;
        // Glyphs fill rows from left to right; a new row starts below the tallest glyph of the
        // last one.
        if (penX + rgba->w + kPad > kAtlasSize) {
            penX = kPad;
            penY += rowHeight + kPad;
            rowHeight = 0;
        }
        if (penY + rgba->h + kPad > kAtlasSize) {
            SDL_FreeSurface(rgba);
            break;
        }
        // The rendered surface spans the font's full line; keep its alpha as coverage.
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y) {
            // The pitch is in bytes and may exceed the width, so rows are stepped by pitch / 4
            // pixels.
            const auto* row =
                static_cast<const std::uint32_t*>(rgba->pixels) + y * (rgba->pitch / 4);
            for (int x = 0; x < rgba->w; ++x) {
                pixels[static_cast<std::size_t>(penY + y) * kAtlasSize +
                       static_cast<std::size_t>(penX + x)] =
                    static_cast<unsigned char>(row[x] >> 24);
            }
        }
        SDL_UnlockSurface(rgba);
        g.width = static_cast<float>(rgba->w);
        g.height = static_cast<float>(rgba->h);
        g.left = 0;
        g.top = ascent_;
        g.u0 = static_cast<float>(penX) / kAtlasSize;
        g.v0 = static_cast<float>(penY) / kAtlasSize;
        g.u1 = static_cast<float>(penX + rgba->w) / kAtlasSize;
        g.v1 = static_cast<float>(penY + rgba->h) / kAtlasSize;
        penX += rgba->w + kPad;
        rowHeight = std::max(rowHeight, rgba->h);
        SDL_FreeSurface(rgba);
    }
    TTF_CloseFont(font);

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

// Falls back to '?' both for code points outside the ranges and for glyphs the font lacks.
const Glyph& FontAtlas::Get(std::uint32_t cp) const {
    const int slot = Slot(cp);
    if (slot >= 0 && glyphs_[static_cast<std::size_t>(slot)].advance > 0)
        return glyphs_[static_cast<std::size_t>(slot)];
    return glyphs_['?' - kFirst];
}

float FontAtlas::Measure(std::string_view text, float size) const {
    float w = 0;
    // NextCodePoint advances i, so the loop header has no step. Advances are at 48 pixels: 24
    // measured at size 32 gives 16.
    for (std::size_t i = 0; i < text.size();) w += Get(NextCodePoint(text, i)).advance;
    return w * size / kPixelSize;
}

}  // namespace gfx
