/*
 * Draws the UI's pictures from triangles, rectangles, discs, rings and text sent to a UiRenderer.
 * DrawPicture first asks IsKnownPicture about the name, then Picture picks a branch by prefix or
 * exact name, and a refusal from either ends in a grey card with a question mark. Branches draw
 * through a Pen, which maps a -1..1 box, y upwards, onto the target rectangle, so shapes are
 * written once and fit many sizes. Later shapes cover earlier ones, so the order of calls inside a
 * picture matters. The names are spelt out both in the drawing branches and in the lists of
 * IsKnownPicture, and the two have to change together.
 */
#include "renderer/ui_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "renderer/sky_palette.h"
#include "renderer/ui_renderer.h"

namespace gfx {

namespace {

using Rect = eng::LayoutRect::Rect;
using eng::Color;
using eng::Vec2;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk{0.10f, 0.12f, 0.16f, 1};
constexpr Color kGold{1.f, 0.78f, 0.18f, 1};
constexpr Color kGoldDark{0.80f, 0.52f, 0.08f, 1};
constexpr Color kGlass{0.62f, 0.82f, 0.96f, 1};
constexpr Color kTyre{0.12f, 0.12f, 0.14f, 1};
constexpr Color kGreen{0.22f, 0.74f, 0.38f, 1};
constexpr Color kRed{0.88f, 0.22f, 0.20f, 1};
constexpr Color kCardBlue{0.16f, 0.30f, 0.52f, 1};

// Linear blend of the four channels, alpha included: t = 0 gives a, t = 1 gives b, and t is not
// clamped. Darkening is done by mixing towards kInk: red 0.93 with kInk's 0.10 at t = 0.45 gives
// about 0.56.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
// Multiplies the alpha instead of replacing it, so a colour that is already faded stays faded.
Color Alpha(Color c, float a) {
    c.a *= a;
    return c;
}

// Local drawing coordinates: (-1, -1) .. (1, 1) across a box, turned about its centre.
struct Pen {
    // Held by reference, so a pen must not outlive the renderer; pens here are made on the stack
    // for one picture.
    UiRenderer& ui;
    Vec2 c;
    // Half the box's width and height in UI units, so local 1 lands on the edge.
    float sx, sy;
    // Cosine and sine of the turn; the defaults mean no turn.
    float cs = 1, sn = 0;

    // Scales first and turns afterwards, so the turn happens in UI units and does not skew a box
    // that is not square. Unturned, with c = (100, 50), sx = 40 and sy = 20, the point (0.5, -1)
    // lands on (120, 30).
    Vec2 P(float x, float y) const {
        const float X = x * sx, Y = y * sy;
        return {c.x + X * cs - Y * sn, c.y + X * sn + Y * cs};
    }
    // Radii and stroke widths are measured in the shorter half-side, which keeps discs round and
    // strokes even on a wide box.
    float S() const { return std::min(sx, sy); }
    void Tri(float x0, float y0, float x1, float y1, float x2, float y2, Color k) const {
        ui.Tri(P(x0, y0), P(x1, y1), P(x2, y2), k);
    }
    void Quad(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3,
              Color k) const {
        // Splits along the diagonal from corner 0 to corner 2, so the corners must come in order
        // around the outline.
        Tri(x0, y0, x1, y1, x2, y2, k);
        Tri(x0, y0, x2, y2, x3, y3, k);
    }
    void Box(float x0, float y0, float x1, float y1, Color k) const {
        Quad(x0, y0, x1, y0, x1, y1, x0, y1, k);
    }
    // Rounded where the pen is not turned; a plain box where it is.
    void RBox(float x0, float y0, float x1, float y1, float radius, Color k) const {
        // An exact compare with 0 works because SquarePen snaps a tiny sine to 0. At 180 degrees
        // the sine is 0 too but the corners swap sides, hence the min and fabs below.
        if (sn != 0) return Box(x0, y0, x1, y1, k);
        const Vec2 a = P(x0, y0), b = P(x1, y1);
        ui.Rect(
            {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)}, k,
            radius * S());
    }
    void Seg(float x0, float y0, float x1, float y1, float w, Color k) const {
        // Width in local units of the shorter axis.
        const float dx = (x1 - x0) * sx, dy = (y1 - y0) * sy;
        // The length is taken in UI units, after scaling, so that the normal below is truly at
        // right angles to the stroke on a box that is not square.
        const float len = std::sqrt(dx * dx + dy * dy);
        // A stroke of no length has no direction; leaving here avoids a division by zero.
        if (len <= 0) return;
        // Half the width along the normal, divided by sx and sy because P multiplies by them
        // again. With sx = 100, sy = 50 and w = 0.2, a horizontal stroke gets ny = 0.1 and a
        // vertical one nx = -0.05: both come out 10 units thick.
        const float nx = -dy / len * w * 0.5f * S() / sx, ny = dx / len * w * 0.5f * S() / sy;
        Quad(x0 + nx, y0 + ny, x1 + nx, y1 + ny, x1 - nx, y1 - ny, x0 - nx, y0 - ny, k);
    }
    void Disc(float x, float y, float r, Color k) const { ui.Disc(P(x, y), r * S(), k); }
    void Ring(float x, float y, float r, float t, Color k) const {
        ui.Ring(P(x, y), r * S(), t * S(), k);
    }
    // An arc of thickness t from a0 to a1 degrees (counter-clockwise from +x).
    void Arc(float x, float y, float r, float t, float a0, float a1, Color k) const {
        // About one piece per 12 degrees and at least four: 60 to 340 degrees is 280 / 12, so 23
        // pieces.
        const int n = std::max(4, static_cast<int>(std::fabs(a1 - a0) / 12));
        // The thickness is centred on r, half inside and half outside.
        const float r0 = r - t * 0.5f, r1 = r + t * 0.5f;
        for (int i = 0; i < n; ++i) {
            // Both ends of a piece come from the same formula, so a piece starts exactly where the
            // one before it ended and no crack shows.
            const float u = (a0 + (a1 - a0) * static_cast<float>(i) / n) * eng::kDegToRad;
            const float v = (a0 + (a1 - a0) * static_cast<float>(i + 1) / n) * eng::kDegToRad;
            const float R = S();
            // Arcs keep their roundness on a non-square box: radii in the shorter axis.
            auto at = [&](float rad, float ang, float& ox, float& oy) {
                ox = x + rad * std::cos(ang) * R / sx;
                oy = y + rad * std::sin(ang) * R / sy;
            };
            float ax, ay, bx, by, cx, cy, dx, dy;
            at(r0, u, ax, ay), at(r1, u, bx, by), at(r1, v, cx, cy), at(r0, v, dx, dy);
            Quad(ax, ay, bx, by, cx, cy, dx, dy, k);
        }
    }
    void Star(float x, float y, float r, Color k) const {
        std::array<float, 20> p{};
        // Ten outline points, 36 degrees apart, starting at the top: even ones are tips at r, odd
        // ones notches at 0.45 r.
        for (int i = 0; i < 10; ++i) {
            const float a = (90.f + 36.f * static_cast<float>(i)) * eng::kDegToRad;
            const float rr = i % 2 ? r * 0.45f : r;
            p[2 * i] = x + rr * std::cos(a) * S() / sx;
            p[2 * i + 1] = y + rr * std::sin(a) * S() / sy;
        }
        // A fan from the centre fills the star although its outline is concave, since the centre
        // sees every edge. The modulo joins point 9 back to point 0.
        for (int i = 0; i < 10; ++i) {
            const int j = (i + 1) % 10;
            Tri(x, y, p[2 * i], p[2 * i + 1], p[2 * j], p[2 * j + 1], k);
        }
    }
    void Text(std::string_view text, float x0, float y0, float x1, float y1, float size,
              Color k) const {
        // The two corners are mapped and boxed again, so a turned pen moves the text's rectangle
        // but the letters stay level.
        const Vec2 a = P(x0, y0), b = P(x1, y1);
        ui.Text(
            text,
            {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)},
            size * S(), k, false);
    }
};

Pen SquarePen(UiRenderer& ui, const Rect& r, float fill, float degrees) {
    // Half the shorter side times `fill`: a 200 x 100 rectangle with fill 0.8 gives s = 40, a
    // square of 80 units in the middle. Equal scales on both axes let the pen turn without
    // changing a shape's proportions.
    const float s = std::min(r.width, r.height) * 0.5f * fill;
    Pen p{ui, r.Center(), s, s};
    p.cs = std::cos(degrees * eng::kDegToRad);
    p.sn = std::sin(degrees * eng::kDegToRad);
    // In float the sine of 180 degrees is a tiny number, not 0, and would cost RBox its rounded
    // corners. Snapping gives exactly 0 and a cosine of 1 or -1.
    if (std::fabs(p.sn) < 1e-6f) p.sn = 0, p.cs = p.cs < 0 ? -1.f : 1.f;
    return p;
}

Pen BoxPen(UiRenderer& ui, const Rect& r) {
    // Fills the whole rectangle with no turn. The axes may differ in scale, so x and y distances
    // are not comparable here, while radii and stroke widths are.
    return {ui, r.Center(), r.width * 0.5f, r.height * 0.5f};
}

// ---- icons: (-1, -1) .. (1, 1), in colour k -------------------------------------------

void Speaker(const Pen& p, Color k) {
    p.Box(-0.8f, -0.28f, -0.45f, 0.28f, k);
    p.Quad(-0.46f, -0.28f, 0.0f, -0.7f, 0.0f, 0.7f, -0.46f, 0.28f, k);
}

void Arrow(const Pen& p, float dir, Color k) {
    // `dir` is 1 for right and -1 for left; multiplying each x by it mirrors the shape.
    p.Tri(dir * 0.85f, 0, dir * 0.05f, 0.7f, dir * 0.05f, -0.7f, k);
    // Mirroring swaps the shaft's ends, so min and max put them back in order: -0.8..0.1 for
    // right, -0.1..0.8 for left. The shaft runs a little into the head so that no seam shows.
    p.Box(std::min(dir * 0.1f, dir * -0.8f), -0.28f, std::max(dir * 0.1f, dir * -0.8f), 0.28f, k);
}

void Chevron(const Pen& p, float dir, Color k) {
    p.Seg(dir * -0.25f, 0.7f, dir * 0.4f, 0, 0.3f, k);
    p.Seg(dir * 0.4f, 0, dir * -0.25f, -0.7f, 0.3f, k);
    // The two strokes end square and would leave a notch at the tip; a disc of half their width
    // rounds it off.
    p.Disc(dir * 0.4f, 0, 0.15f, k);
}

void Wheel(const Pen& p, Color k) {
    p.Ring(0, 0, 0.85f, 0.22f, k);
    p.Disc(0, 0, 0.24f, k);
    p.Seg(-0.75f, 0.05f, 0.75f, 0.05f, 0.2f, k);
    p.Seg(0, 0, 0, -0.75f, 0.2f, k);
}

void BusSide(const Pen& p, Color body) {
    // The skirt follows the livery, so one colour is enough to paint a bus.
    const Color dark = Mix(body, kInk, 0.45f);
    p.RBox(-0.95f, -0.5f, 0.95f, 0.62f, 0.18f, body);
    p.Box(-0.95f, -0.5f, 0.95f, -0.36f, dark);  // skirt
    // Five windows, 0.3 apart and 0.24 wide. The last ends at 0.64, short of the door at 0.72; a
    // sixth would run into it.
    for (int i = 0; i < 5; ++i) {
        const float x = -0.8f + 0.3f * static_cast<float>(i);
        p.RBox(x, 0.12f, x + 0.24f, 0.48f, 0.04f, kGlass);
    }
    p.RBox(0.72f, -0.3f, 0.9f, 0.48f, 0.04f, kGlass);  // door and windscreen
    p.Box(0.9f, -0.2f, 0.95f, 0.0f, kGold);            // headlight
    // Painted after the body, so the wheels cover its lower edge. They reach down to about -0.72
    // on a box wider than tall, below the body's -0.5.
    for (float x : {-0.58f, 0.5f}) {
        p.Disc(x, -0.52f, 0.2f, kTyre);
        p.Disc(x, -0.52f, 0.09f, Color{0.7f, 0.7f, 0.72f, 1});
    }
}

void Person(const Pen& p, Color skin, Color shirt) {
    // Shoulders first, head second, so the head lies over the shirt. Avatar places its hair by
    // this head's centre and radius.
    p.RBox(-0.62f, -0.95f, 0.62f, -0.1f, 0.5f, shirt);
    p.Disc(0, 0.32f, 0.36f, skin);
}

bool Icon(const Pen& p, std::string_view n, Color k) {
    // Dark details take the icon's alpha, so they fade along with it.
    const Color ink = Alpha(kInk, k.a);
    if (n == "play") {
        p.Tri(-0.45f, -0.68f, -0.45f, 0.68f, 0.7f, 0, k);
    } else if (n == "pause") {
        p.RBox(-0.55f, -0.65f, -0.15f, 0.65f, 0.08f, k);
        p.RBox(0.15f, -0.65f, 0.55f, 0.65f, 0.08f, k);
    } else if (n == "home") {
        p.Tri(-0.9f, 0.0f, 0.9f, 0.0f, 0, 0.8f, k);
        // Two walls with a gap from -0.15 to 0.15 between them; the box after them closes the gap
        // above -0.15 and leaves a doorway.
        p.Box(-0.6f, -0.75f, -0.15f, 0.05f, k);
        p.Box(0.15f, -0.75f, 0.6f, 0.05f, k);
        p.Box(-0.6f, -0.15f, 0.6f, 0.05f, k);
    } else if (n == "restart") {
        // The missing 80 degrees are the gap of the loop, and the triangle sits on the 60 degree
        // end as its arrow head.
        p.Arc(0, 0, 0.62f, 0.22f, 60, 340, k);
        p.Tri(0.2f, 0.36f, 0.66f, 0.98f, 0.82f, 0.3f, k);
    } else if (n == "next") {
        p.Tri(-0.7f, -0.65f, -0.7f, 0.65f, 0.3f, 0, k);
        p.Box(0.35f, -0.65f, 0.62f, 0.65f, k);
    } else if (n == "skip") {
        p.Tri(-0.85f, -0.6f, -0.85f, 0.6f, -0.1f, 0, k);
        p.Tri(-0.15f, -0.6f, -0.15f, 0.6f, 0.6f, 0, k);
        p.Box(0.6f, -0.6f, 0.82f, 0.6f, k);
    } else if (n == "back") {
        Arrow(p, -1, k);
    } else if (n == "arrow_left") {
        Chevron(p, -1, k);
    } else if (n == "arrow_right") {
        Chevron(p, 1, k);
    } else if (n == "settings") {
        // Eight teeth, 45 degrees apart, start inside the ring drawn after them, so their inner
        // ends are hidden.
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * 45.f * eng::kDegToRad;
            p.Seg(0.4f * std::cos(a), 0.4f * std::sin(a), 0.88f * std::cos(a), 0.88f * std::sin(a),
                  0.3f, k);
        }
        p.Ring(0, 0, 0.52f, 0.34f, k);
    } else if (n == "sound_on") {
        Speaker(p, k);
        p.Arc(0.05f, 0, 0.38f, 0.13f, -50, 50, k);
        p.Arc(0.05f, 0, 0.7f, 0.13f, -50, 50, k);
    } else if (n == "sound_off") {
        Speaker(p, k);
        p.Seg(0.25f, -0.35f, 0.85f, 0.35f, 0.16f, k);
        p.Seg(0.25f, 0.35f, 0.85f, -0.35f, 0.16f, k);
    } else if (n == "music") {
        p.Disc(-0.4f, -0.52f, 0.26f, k);
        p.Disc(0.48f, -0.38f, 0.26f, k);
        p.Seg(-0.16f, -0.52f, -0.16f, 0.7f, 0.14f, k);
        p.Seg(0.72f, -0.38f, 0.72f, 0.84f, 0.14f, k);
        p.Seg(-0.16f, 0.62f, 0.72f, 0.8f, 0.26f, k);
    } else if (n == "coins") {
        p.Disc(0, 0, 0.9f, kGoldDark);
        p.Disc(0, 0, 0.76f, kGold);
        p.Ring(0, 0, 0.56f, 0.1f, kGoldDark);
        p.Star(0, 0, 0.34f, kGoldDark);
    } else if (n == "lock") {
        // The half ring spans radii 0.30 to 0.46, the same x range as the two legs below it, so
        // they join flush. The body comes later and covers the ends of the legs.
        p.Arc(0, 0.2f, 0.38f, 0.16f, 0, 180, k);
        p.Box(-0.46f, -0.05f, -0.3f, 0.22f, k);
        p.Box(0.3f, -0.05f, 0.46f, 0.22f, k);
        p.RBox(-0.62f, -0.8f, 0.62f, 0.0f, 0.12f, k);
        p.Disc(0, -0.36f, 0.12f, Alpha(ink, 0.8f));
    } else if (n == "gift") {
        p.Box(-0.7f, -0.8f, 0.7f, 0.15f, k);
        p.Box(-0.82f, 0.15f, 0.82f, 0.42f, k);
        p.Box(-0.1f, -0.8f, 0.1f, 0.42f, kRed);
        p.Tri(0, 0.42f, -0.5f, 0.85f, -0.35f, 0.42f, kRed);
        p.Tri(0, 0.42f, 0.5f, 0.85f, 0.35f, 0.42f, kRed);
    } else if (n == "star") {
        p.Star(0, 0.02f, 0.95f, k);
    } else if (n == "ad") {
        p.RBox(-0.95f, -0.6f, 0.95f, 0.6f, 0.2f, k);
        p.Text("AD", -0.95f, -0.6f, 0.95f, 0.6f, 0.9f, ink);
    } else if (n == "indicator_left") {
        Arrow(p, -1, k);
    } else if (n == "indicator_right") {
        Arrow(p, 1, k);
    } else if (n == "hazard") {
        const float a = 0.9f, b = 0.45f;
        // The same triangle at two sizes, one inside the other, with the base at 0.75 r below the
        // centre and the tip at r above.
        for (float r : {a, b}) {
            p.Seg(-r, -r * 0.75f, r, -r * 0.75f, 0.16f, k);
            p.Seg(r, -r * 0.75f, 0, r, 0.16f, k);
            p.Seg(0, r, -r, -r * 0.75f, 0.16f, k);
        }
    } else if (n == "horn") {
        p.Box(-0.85f, -0.2f, -0.35f, 0.2f, k);
        p.Quad(-0.36f, -0.2f, 0.45f, -0.65f, 0.45f, 0.65f, -0.36f, 0.2f, k);
        p.Seg(0.62f, 0.45f, 0.9f, 0.7f, 0.12f, k);
        p.Seg(0.64f, 0, 0.95f, 0, 0.12f, k);
        p.Seg(0.62f, -0.45f, 0.9f, -0.7f, 0.12f, k);
    } else if (n == "camera") {
        p.RBox(-0.88f, -0.58f, 0.88f, 0.42f, 0.14f, k);
        p.Box(-0.35f, 0.4f, 0.25f, 0.62f, k);
        p.Ring(0, -0.08f, 0.36f, 0.14f, ink);
    } else if (n == "engine") {
        // 415 is 55 degrees after a full turn. Going past 360 keeps the sweep in one piece of 290
        // degrees, with the gap at the top where the stroke below goes.
        p.Arc(0, -0.08f, 0.64f, 0.18f, 125, 415, k);
        p.Seg(0, 0.0f, 0, 0.88f, 0.18f, k);
    } else if (n == "steering" || n == "wheel") {
        Wheel(p, k);
    } else if (n == "tilt") {
        // Adds about 20 degrees to the pen's own turn by the angle addition formulas, with 0.94
        // and 0.34 as cosine and sine. Their squares sum to 0.9992, so the size hardly changes.
        // The arcs at the sides keep the unturned p.
        const Pen t{
            p.ui, p.c, p.sx, p.sy, p.cs * 0.94f - p.sn * 0.34f, p.sn * 0.94f + p.cs * 0.34f};
        t.RBox(-0.42f, -0.82f, 0.42f, 0.82f, 0.12f, k);
        t.Box(-0.3f, -0.6f, 0.3f, 0.62f, ink);
        p.Arc(0, 0, 0.95f, 0.1f, 200, 240, k);
        p.Arc(0, 0, 0.95f, 0.1f, -60, -20, k);
    } else if (n == "steer_buttons") {
        p.Tri(-0.95f, 0, -0.2f, 0.6f, -0.2f, -0.6f, k);
        p.Tri(0.95f, 0, 0.2f, 0.6f, 0.2f, -0.6f, k);
    } else if (n == "exit") {
        p.Seg(-0.75f, -0.8f, -0.75f, 0.8f, 0.16f, k);
        p.Seg(-0.75f, 0.8f, 0.05f, 0.8f, 0.16f, k);
        p.Seg(-0.75f, -0.8f, 0.05f, -0.8f, 0.16f, k);
        p.Seg(-0.25f, 0, 0.55f, 0, 0.2f, k);
        p.Tri(0.92f, 0, 0.45f, 0.42f, 0.45f, -0.42f, k);
    } else if (n == "close") {
        p.Seg(-0.62f, -0.62f, 0.62f, 0.62f, 0.26f, k);
        p.Seg(-0.62f, 0.62f, 0.62f, -0.62f, 0.26f, k);
    } else if (n == "check") {
        p.Seg(-0.7f, 0.02f, -0.2f, -0.5f, 0.26f, k);
        p.Seg(-0.2f, -0.5f, 0.72f, 0.55f, 0.26f, k);
    } else if (n == "profile") {
        Person(p, k, k);
    } else if (n == "bus") {
        BusSide(p, k);
    } else if (n == "calendar") {
        p.RBox(-0.8f, -0.8f, 0.8f, 0.62f, 0.14f, k);
        p.Box(-0.68f, -0.68f, 0.68f, 0.3f, Alpha(ink, 0.35f));
        p.Box(-0.45f, 0.5f, -0.3f, 0.9f, k);
        p.Box(0.3f, 0.5f, 0.45f, 0.9f, k);
        // i % 3 is the column and the integer i / 3 the row: dot 4 is column 1, row 1, at (0,
        // -0.38).
        for (int i = 0; i < 6; ++i)
            p.Disc(-0.42f + 0.42f * static_cast<float>(i % 3), 0.02f - 0.4f * (i / 3), 0.1f, k);
    } else if (n == "wifi_off") {
        for (float r : {0.3f, 0.6f, 0.9f}) p.Arc(0, -0.62f, r, 0.14f, 45, 135, k);
        p.Disc(0, -0.62f, 0.12f, k);
        p.Seg(-0.8f, 0.7f, 0.7f, -0.8f, 0.16f, kRed);
    } else if (n == "weather") {
        // The sun keeps its own gold whatever the tint; the cloud, in the tint, is painted over
        // it.
        p.Disc(-0.25f, 0.25f, 0.45f, kGold);
        p.Disc(0.05f, -0.3f, 0.34f, k);
        p.Disc(0.45f, -0.25f, 0.42f, k);
        p.RBox(-0.3f, -0.7f, 0.9f, -0.25f, 0.2f, k);
    } else if (n == "cookie") {
        p.Disc(0, 0, 0.9f, Color{0.78f, 0.55f, 0.30f, k.a});
        // The first entry names std::pair because bare braces alone would give the loop no element
        // type to deduce.
        for (auto [x, y] : {std::pair{-0.35f, 0.3f},
                            {0.3f, 0.35f},
                            {0.05f, -0.1f},
                            {-0.3f, -0.4f},
                            {0.4f, -0.35f}})
            p.Disc(x, y, 0.12f, Color{0.35f, 0.22f, 0.12f, k.a});
    } else if (n == "info") {
        p.Ring(0, 0, 0.9f, 0.14f, k);
        p.Disc(0, 0.45f, 0.12f, k);
        p.Seg(0, -0.55f, 0, 0.18f, 0.2f, k);
    } else if (n == "apps") {
        for (int i = 0; i < 4; ++i) {
            // The low bit picks the column and the high bit the row: tile 3 starts at (0.1, -0.8).
            // Tiles of 0.7 leave a gap of 0.2 between them.
            const float x = i % 2 ? 0.1f : -0.8f, y = i / 2 ? -0.8f : 0.1f;
            p.RBox(x, y, x + 0.7f, y + 0.7f, 0.16f, k);
        }
    } else if (n == "shield") {
        p.Quad(-0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0.0f, -0.75f, 0.0f, k);
        p.Tri(-0.75f, 0.0f, 0.75f, 0.0f, 0, -0.92f, k);
        p.Seg(-0.3f, 0.02f, -0.06f, -0.26f, 0.16f, ink);
        p.Seg(-0.06f, -0.26f, 0.38f, 0.3f, 0.16f, ink);
    } else {
        // An unknown name has drawn nothing by this point, so the caller is free to draw something
        // else. A new branch above also needs its name in kIcons, or DrawPicture will not reach
        // it.
        return false;
    }
    return true;
}

// ---- pictures -------------------------------------------------------------------------

int IndexAfter(std::string_view name, std::string_view prefix) {
    // The name must start with the prefix. The copy into a string gives atoi the closing zero that
    // a view lacks. "bus_12" gives 12, and a tail that is not a number gives 0.
    return std::atoi(std::string(name.substr(prefix.size())).c_str());
}

constexpr Color kPalette[] = {
    {0.93f, 0.45f, 0.30f, 1}, {0.25f, 0.62f, 0.85f, 1}, {0.45f, 0.75f, 0.35f, 1},
    {0.70f, 0.45f, 0.85f, 1}, {0.95f, 0.75f, 0.25f, 1}, {0.30f, 0.75f, 0.70f, 1},
};
constexpr Color kSkin[] = {{0.96f, 0.80f, 0.66f, 1},
                           {0.78f, 0.57f, 0.40f, 1},
                           {0.55f, 0.38f, 0.26f, 1},
                           {0.92f, 0.72f, 0.56f, 1}};

Color PaletteAt(int i) {
    // Wraps round the six colours, so an index past the end is fine: 7 gives colour 1 and -3 gives
    // colour 3.
    return kPalette[static_cast<std::size_t>(std::abs(i)) % std::size(kPalette)];
}

void Outline(UiRenderer& ui, const Rect& r, float t, Color k) {
    // Four strips lying inside the rectangle. They overlap at the corners, so a translucent colour
    // would show twice there; the callers pass opaque ones.
    ui.Rect({r.x, r.y, r.width, t}, k, 0);
    ui.Rect({r.x, r.y + r.height - t, r.width, t}, k, 0);
    ui.Rect({r.x, r.y, t, r.height}, k, 0);
    ui.Rect({r.x + r.width - t, r.y, t, r.height}, k, 0);
}

void Sky(UiRenderer& ui, const Rect& r, std::string_view weather) {
    std::string sky = "Sky_";
    sky += weather;
    // Builds the key for the lookup: "rain" becomes "Sky_Rain". The size check leaves an empty
    // weather alone, since there is no letter to raise.
    if (!sky.empty() && sky.size() > 4) sky[4] = static_cast<char>(std::toupper(sky[4]));
    const SkyLook* look = SkyNamed(sky);
    const SkyLook fallback{{0.3f, 0.55f, 0.9f, 1}, {0.8f, 0.9f, 1, 1}, {0.4f, 0.5f, 0.4f, 1}};
    // A weather without a look of its own still gets a plain blue sky; `fallback` is a local that
    // lives as long as the reference.
    const SkyLook& l = look ? *look : fallback;
    constexpr int kBands = 8;
    // The ground takes the lowest 22 percent. In local coordinates its top is -1 + 2 * 0.22 =
    // -0.56, the line the desert dunes stand on.
    const float groundH = r.height * 0.22f;
    // At a height of 100 this is 78 / 8 = 9.75. Each band is painted half a unit taller than that,
    // so neighbours overlap and leave no hairline.
    const float bandH = (r.height - groundH) / kBands;
    for (int i = 0; i < kBands; ++i) {
        const float t = static_cast<float>(i) / (kBands - 1);
        ui.Rect({r.x, r.y + groundH + bandH * static_cast<float>(kBands - 1 - i), r.width,
                 bandH + 0.5f},
                Mix(l.horizon, l.zenith, t), 0);
    }
    ui.Rect({r.x, r.y, r.width, groundH}, l.ground, 0);
    const Pen p = BoxPen(ui, r);
    const float ar = r.width / std::max(1.f, r.height);
    // Needed for offsets, as Disc is round by itself. On 200 x 100, k is 0.5: an x offset of 0.2 *
    // k is 10 units, as much as a y offset of 0.2.
    const float k = 1 / ar;  // x scale that keeps discs round in local units
    const Color cloud{0.95f, 0.96f, 0.98f, 1};
    if (weather == "day") {
        p.Disc(0.45f, 0.4f, 0.26f, kGold);
    } else if (weather == "night") {
        p.Disc(0.4f, 0.42f, 0.24f, Color{0.95f, 0.93f, 0.8f, 1});
        p.Disc(0.4f + 0.12f * k, 0.5f, 0.22f, l.zenith);
        for (auto [x, y] : {std::pair{-0.6f, 0.6f}, {-0.2f, 0.75f}, {-0.45f, 0.2f}, {0.0f, 0.35f}})
            p.Disc(x, y, 0.04f, kWhite);
    } else if (weather == "desert") {
        p.Disc(0.0f, 0.2f, 0.34f, Color{1.f, 0.62f, 0.22f, 1});
        // Dunes inside the picture: shapes are not clipped.
        p.Tri(-1, -0.56f, -0.25f, -0.2f, 0.5f, -0.56f, Color{0.86f, 0.68f, 0.42f, 1});
        // This dune's right slope would run on past x = 1, so it is cut there at -0.42 and the
        // remaining four-sided shape is filled with two triangles.
        p.Tri(0.1f, -0.56f, 0.7f, -0.28f, 1, -0.42f, Color{0.80f, 0.60f, 0.36f, 1});
        p.Tri(0.1f, -0.56f, 1, -0.42f, 1, -0.56f, Color{0.80f, 0.60f, 0.36f, 1});
    } else if (weather == "cloud" || weather == "rain") {
        // Rain is the same cloud in a darker grey with drops added below it.
        const Color c = weather == "rain" ? Color{0.55f, 0.58f, 0.64f, 1} : cloud;
        p.Disc(-0.25f * k - 0.05f, 0.25f, 0.3f, c);
        p.Disc(0.2f * k, 0.35f, 0.38f, c);
        p.Disc(0.55f * k + 0.05f, 0.22f, 0.28f, c);
        p.Box(-0.3f * k - 0.05f, -0.05f, 0.6f * k + 0.05f, 0.22f, c);
        if (weather == "rain") {
            const Color drop{0.55f, 0.75f, 1.f, 1};
            // Six slanted drops, 0.2 apart; the odd ones reach 0.08 lower, which breaks up the
            // row.
            for (int i = 0; i < 6; ++i) {
                const float x = -0.45f + 0.2f * static_cast<float>(i);
                p.Seg(x, -0.15f, x - 0.08f, -0.5f - 0.08f * (i % 2), 0.05f, drop);
            }
        }
    } else if (weather == "fog") {
        // Four bars from the top down at 0.55, 0.2, -0.15 and -0.5; the odd ones are 0.1 shorter
        // at both ends.
        for (int i = 0; i < 4; ++i) {
            const float y = 0.55f - 0.35f * static_cast<float>(i);
            p.RBox(-0.8f + 0.1f * (i % 2), y - 0.07f, 0.8f - 0.1f * (i % 2), y + 0.07f, 0.07f,
                   Color{0.96f, 0.96f, 0.97f, 0.85f});
        }
    }
}

void Flag(UiRenderer& ui, const Rect& r, int i) {
    // Indices three apart differ in parity, so among six colours a and c are never the same one.
    const Color a = PaletteAt(i), b = kWhite, c = PaletteAt(i + 3);
    const Pen p = BoxPen(ui, r);
    // Four layouts and six colours give twelve different flags before they repeat: flag_12 looks
    // like flag_0.
    switch (i % 4) {
        case 0:
            for (int s = 0; s < 3; ++s) {
                const float x0 = -1 + 2.f * static_cast<float>(s) / 3;
                p.Box(x0, -1, x0 + 2.f / 3, 1, s == 0 ? a : s == 1 ? b : c);
            }
            break;
        case 1:
            for (int s = 0; s < 3; ++s) {
                const float y0 = -1 + 2.f * static_cast<float>(s) / 3;
                p.Box(-1, y0, 1, y0 + 2.f / 3, s == 0 ? a : s == 1 ? b : c);
            }
            break;
        case 2:
            // The field goes down first, then the two bars of an off-centre cross over it.
            p.Box(-1, -1, 1, 1, a);
            p.Box(-0.5f, -1, -0.2f, 1, b);
            p.Box(-1, -0.15f, 1, 0.15f, b);
            break;
        default:
            p.Box(-1, -1, 1, 1, b);
            p.Disc(0, 0, 0.55f, a);
            break;
    }
}

void Logo(UiRenderer& ui, const Rect& r, int i) {
    const Pen p = SquarePen(ui, r, 0.9f, 0);
    const Color a = PaletteAt(i + 1);
    // The disc is a darkened shade of the emblem's colour, so the emblem stands out whichever
    // colour i picks.
    p.Disc(0, 0, 1, Mix(a, kInk, 0.55f));
    const Pen in = SquarePen(ui, r, 0.55f, 0);
    switch (i % 4) {
        case 0:
            Icon(in, "shield", a);
            break;
        case 1:
            Icon(in, "star", a);
            break;
        case 2:
            Icon(in, "steering", a);
            break;
        default:
            Icon(in, "bus", a);
            break;
    }
}

void Avatar(UiRenderer& ui, const Rect& r, int i) {
    const Pen p = SquarePen(ui, r, 0.92f, 0);
    // For i from 0 up, the offsets 0, 2 and 4 give shirt, backdrop and hair three different
    // palette entries.
    p.Disc(0, 0, 1, Mix(PaletteAt(i + 2), kWhite, 0.35f));
    const Color skin = kSkin[static_cast<std::size_t>(std::abs(i)) % std::size(kSkin)];
    const Pen f = SquarePen(ui, r, 0.7f, 0);
    Person(f, skin, PaletteAt(i));
    // A band over the upper half of the head, centred slightly above it; it must follow Person, or
    // the head would cover it.
    f.Arc(0, 0.36f, 0.36f, 0.16f, 10, 170, Mix(PaletteAt(i + 4), kInk, 0.6f));  // hair
}

void Card(UiRenderer& ui, const Rect& r, Color c) {
    // A fifth of the shorter side, at most 22: a card 60 units wide and 200 high gets 12.
    const float rad = std::min(22.f, std::min(r.width, r.height) * 0.2f);
    ui.Rect(r, Mix(c, kInk, 0.35f), rad);
    // The face is laid 4 units inside the darker card, which leaves that much showing as a border.
    ui.Rect({r.x + 4, r.y + 4, r.width - 8, r.height - 8}, c, rad - 2);
}

void Sign(UiRenderer& ui, const Rect& r, std::string_view name) {
    const Pen p = SquarePen(ui, r, 0.9f, 0);
    // The spellings are keys and are matched letter by letter. The same ones stand in Picture and
    // IsKnownPicture, so a change to one has to be made in each.
    if (name == "DangrousRoadsImage" || name == "SlopUpImage" || name == "SlopDownImag") {
        p.Tri(-1, -0.8f, 1, -0.8f, 0, 0.95f, kRed);
        p.Tri(-0.72f, -0.63f, 0.72f, -0.63f, 0, 0.62f, kWhite);
        if (name == "DangrousRoadsImage") {
            p.Seg(0, -0.1f, 0, 0.35f, 0.14f, kInk);
            p.Disc(0, -0.35f, 0.08f, kInk);
        } else {
            const float up = name == "SlopUpImage" ? 1.f : -1.f;
            // Only the peak moves: at x = 0.5 the slope climbs to the right, at -0.5 it falls to
            // the right.
            p.Tri(-0.5f, -0.5f, 0.5f, -0.5f, up * 0.5f, 0.05f, kInk);
        }
        return;
    }
    if (name == "SoonwewillImage") {
        p.RBox(-1, -0.8f, 1, 0.8f, 0.15f, Color{0.15f, 0.42f, 0.78f, 1});
        Icon(SquarePen(ui, r, 0.55f, 0), "bus", kWhite);
        return;
    }
    // Turn warnings: a yellow diamond with the bend's arrow.
    const Pen d = SquarePen(ui, r, 0.95f, 45);
    // Turned by 45 degrees, the corners reach 0.7 * 1.414, about 0.99, so the diamond stays just
    // inside the pen's box. The gold box leaves an ink border.
    d.Box(-0.7f, -0.7f, 0.7f, 0.7f, kInk);
    d.Box(-0.62f, -0.62f, 0.62f, 0.62f, kGold);
    // A separate pen without the turn keeps the arrow level inside the diamond.
    Icon(SquarePen(ui, r, 0.45f, 0), name == "TurnLeftImage" ? "indicator_left" : "indicator_right",
         kInk);
}

bool Picture(UiRenderer& ui, std::string_view n, const Rect& r, Color tint, float degrees) {
    // An untinted picture keeps its own colours, faded by the tint's alpha (dulled tiles).
    auto tinted = [&](Color own) {
        // A tint with any of red, green or blue below 1 replaces the picture's own colour
        // outright. Otherwise only alpha counts: 0.92 under a tint alpha of 0.5 becomes 0.46.
        if (tint.r < 1 || tint.g < 1 || tint.b < 1) return tint;
        own.a *= tint.a;
        return own;
    };
    if (n.starts_with("icon_")) {
        return Icon(SquarePen(ui, r, 0.8f, degrees), n.substr(5), tint);
    }
    if (n.starts_with("bus_")) {
        {
            // Keeps the bus long on a tall rectangle: 200 x 200 gives h = 84. The box's centre
            // ends up 0.03 h above the middle, which roughly makes up for the wheels reaching
            // lower than the roof reaches up.
            const float h = std::min(r.height, r.width * 0.42f);
            const Rect box{r.x + 6, r.y + (r.height - h) * 0.5f + h * 0.08f, r.width - 12,
                           h * 0.9f};
            BusSide(BoxPen(ui, box), tinted(PaletteAt(IndexAfter(n, "bus_"))));
        }
        return true;
    }
    // The highlight and the lock share the prefix but are overlays, not skies; without the two
    // tests they would never reach their own branches.
    if (n.starts_with("weather_") && n != "weather_highlight" && n != "weather_lock") {
        Sky(ui, r, n.substr(8));
        return true;
    }
    if (n.starts_with("flag_")) {
        {
            // The largest 3:2 box that fits, cut to 86 percent for a margin: 100 x 100 gives 86 by
            // about 57. The ink rectangle behind it shows as a frame of 3 units.
            const float w = std::min(r.width, r.height * 1.5f) * 0.86f, h = w / 1.5f;
            const Rect box{r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
            ui.Rect({box.x - 3, box.y - 3, box.width + 6, box.height + 6}, kInk, 4);
            Flag(ui, box, IndexAfter(n, "flag_"));
        }
        return true;
    }
    if (n.starts_with("logo_")) {
        Logo(ui, r, IndexAfter(n, "logo_"));
        return true;
    }
    if (n.starts_with("avatar_")) {
        Avatar(ui, r, IndexAfter(n, "avatar_"));
        return true;
    }
    if (n == "level_card" || n == "day_tile" || n == "spec_card" || n == "card") {
        Card(ui, r, tinted(n == "day_tile" ? Color{0.20f, 0.36f, 0.62f, 1} : kCardBlue));
        return true;
    }
    if (n == "level_open") {
        ui.Rect({r.x + 10, r.y + 8, r.width - 20, 10}, kGreen, 5);
        return true;
    }
    if (n == "level_passed") {
        {
            // The star sits in the top left corner, 4 units in from both edges.
            const float s = std::min(r.width, r.height) * 0.3f;
            Icon(SquarePen(ui, {r.x + 4, r.y + r.height - s - 4, s, s}, 1, 0), "star", kGold);
        }
        return true;
    }
    if (n == "level_watch_ad") {
        Icon(SquarePen(ui, r, 0.8f, 0), "ad", kGold);
        return true;
    }
    if (n == "weather_highlight") {
        Outline(ui, r, 8, kGold);
        return true;
    }
    if (n == "weather_lock") {
        {
            // The shade is translucent, so a picture drawn before it in the same place still shows
            // through. The lock starts at half height and, at 0.42 of the shorter side, ends below
            // the top edge.
            ui.Rect(r, Color{0.05f, 0.06f, 0.10f, 0.62f}, 12);
            const float s = std::min(r.width, r.height) * 0.42f;
            Icon(SquarePen(ui, {r.x + (r.width - s) * 0.5f, r.y + r.height * 0.5f, s, s}, 1, 0),
                 "lock", kWhite);
        }
        return true;
    }
    if (n == "selected_mark") {
        {
            const float s = std::min(r.width, r.height) * 0.32f;
            const Rect b{r.x + r.width - s - 2, r.y + r.height - s - 2, s, s};
            ui.Disc(b.Center(), s * 0.5f, kGreen);
            Icon(SquarePen(ui, b, 0.6f, 0), "check", kWhite);
            // Comes last, so the frame runs over the edge of the badge in the top right corner.
            Outline(ui, r, 5, kGreen);
        }
        return true;
    }
    if (n == "pedal_gas" || n == "pedal_brake") {
        {
            const Color metal{0.62f, 0.64f, 0.68f, 1};
            ui.Rect(r, Mix(metal, kInk, 0.5f), 18);
            ui.Rect({r.x + 6, r.y + 6, r.width - 12, r.height - 12}, metal, 14);
            const int ridges = 5;
            // Ridge centres at 20, 35, 50, 65 and 80 percent of the height; the bars are 8 units
            // thick, hence y - 4.
            for (int i = 0; i < ridges; ++i) {
                const float y =
                    r.y + r.height * (0.2f + 0.6f * static_cast<float>(i) / (ridges - 1));
                ui.Rect({r.x + r.width * 0.18f, y - 4, r.width * 0.64f, 8}, Mix(metal, kInk, 0.45f),
                        4);
            }
        }
        return true;
    }
    if (n == "wheel") {
        // The on-screen wheel: a rim with grips, three spokes and a hub, turned as it is.
        const Pen p = SquarePen(ui, r, 0.98f, degrees);
        const Color k = tinted(Color{0.92f, 0.94f, 0.97f, 0.92f});
        // A faint dark backing with its own alpha, which the tint does not change, under the rim
        // and spokes that do take the tint.
        p.Disc(0, 0, 1, Color{0.05f, 0.06f, 0.1f, 0.35f});
        p.Ring(0, 0, 0.96f, 0.2f, k);
        p.Box(-0.12f, 0.72f, 0.12f, 1.0f, kRed);  // the top mark shows the turn
        p.Seg(-0.8f, 0.08f, 0.8f, 0.08f, 0.16f, k);
        p.Seg(0, 0, 0, -0.82f, 0.16f, k);
        p.Disc(0, 0, 0.26f, k);
        p.Disc(0, 0, 0.14f, Mix(k, kInk, 0.5f));
        return true;
    }
    if (n == "splash_logo") {
        {
            const Pen p = SquarePen(ui, r, 1, 0);
            p.Disc(0, 0, 1, kGold);
            p.Disc(0, 0, 0.9f, Color{0.12f, 0.30f, 0.62f, 1});
            Icon(SquarePen(ui, r, 0.62f, 0), "bus", kGold);
        }
        return true;
    }
    if (n.ends_with("Image") || n == "SlopDownImag") {
        Sign(ui, r, n);
        // Sign paints a turn warning for a name it does not know, so the answer here depends on
        // the name: false lets DrawPicture put the question-mark card on top.
        return n == "TurnLeftImage" || n == "TurnRightImage" || n == "DangrousRoadsImage" ||
               n == "SlopUpImage" || n == "SlopDownImag" || n == "SoonwewillImage";
    }
    return false;
}

}  // namespace

bool IsPlainPicture(std::string_view n) {
    // Picture has no branch for a name such as "fade", so DrawPicture would show the question mark
    // for it. A caller has to test for plain names and draw them itself.
    return n.empty() || n.starts_with("panel") || n == "fade" || n == "black" || n == "button" ||
           n.find("background") != std::string_view::npos;
}

bool IsKnownPicture(std::string_view name) {
    if (IsPlainPicture(name)) return true;
    if (name.starts_with("icon_")) {
        static constexpr std::string_view kIcons[] = {
            "play",        "pause",    "home",           "restart",
            "next",        "skip",     "back",           "arrow_left",
            "arrow_right", "settings", "sound_on",       "sound_off",
            "music",       "coins",    "lock",           "gift",
            "star",        "ad",       "indicator_left", "indicator_right",
            "hazard",      "horn",     "camera",         "engine",
            "steering",    "wheel",    "tilt",           "steer_buttons",
            "exit",        "close",    "check",          "profile",
            "bus",         "calendar", "wifi_off",       "weather",
            "cookie",      "info",     "apps",           "shield"};
        // The whole rest of the name must match, so this list and the branches of Icon have to
        // hold the same names.
        return std::find(std::begin(kIcons), std::end(kIcons), name.substr(5)) != std::end(kIcons);
    }
    // Whatever follows these prefixes is accepted, since the number wraps round the palette and a
    // tail without digits counts as 0.
    for (std::string_view prefix : {"bus_", "flag_", "logo_", "avatar_"}) {
        if (name.starts_with(prefix)) return true;
    }
    // Skies are listed in full: a weather_ name that is not here is unknown, although Picture
    // alone would paint the fallback sky for it.
    static constexpr std::string_view kNames[] = {
        "weather_day",    "weather_night",      "weather_desert",
        "weather_cloud",  "weather_rain",       "weather_fog",
        "level_card",     "day_tile",           "spec_card",
        "card",           "level_open",         "level_passed",
        "level_watch_ad", "weather_highlight",  "weather_lock",
        "selected_mark",  "pedal_gas",          "pedal_brake",
        "wheel",          "splash_logo",        "TurnLeftImage",
        "TurnRightImage", "DangrousRoadsImage", "SlopUpImage",
        "SlopDownImag",   "SoonwewillImage"};
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

void DrawIcon(UiRenderer& ui, std::string_view icon, const Rect& r, Color color, float degrees) {
    // The result is dropped, so an unknown icon draws nothing here, while DrawPicture would show
    // the grey card. The fill of 0.8 matches the icon_ branch, so both ways give the same size.
    Icon(SquarePen(ui, r, 0.8f, degrees), icon, color);
}

void DrawPicture(UiRenderer& ui, std::string_view name, const Rect& r, Color tint, float degrees) {
    // An empty or inverted rectangle draws nothing at all, not even the question mark, and the
    // divisions by a pen's scale are not reached with a zero size.
    if (r.width <= 0 || r.height <= 0) return;
    // The list is asked first, so a name missing from it ends at the card even when Picture has a
    // branch for it.
    if (IsKnownPicture(name) && Picture(ui, name, r, tint, degrees)) return;
    // Unknown: a grey card with a question mark, so the gap shows.
    Card(ui, r, Color{0.5f, 0.52f, 0.56f, 1});
    ui.Text("?", r, std::min(r.width, r.height) * 0.6f, kWhite, false);
}

}  // namespace gfx
