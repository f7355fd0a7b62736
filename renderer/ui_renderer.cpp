/*
 * Turns the UI tree into textured triangles, one batch per canvas layer. Draw collects the
 * outermost canvases in deferred_ and takes them by sort order; Walk and DrawElement then go down
 * each tree, and the primitives append vertices to two lists, shapes and glyphs. Those lists, the
 * run list and the current scale are shared state, so primitives belong between BeginLayer, which
 * empties the lists, and EndLayer, which uploads and draws them. Init has to succeed first, since
 * it makes the GL objects and reserves the list that Line relies on.
 */
#include "renderer/ui_renderer.h"

#include "renderer/gl.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/screen.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_input.h"
#include "engine/ui/text_label.h"
#include "renderer/ui_pictures.h"

namespace gfx {

namespace {

using Rect_ = eng::LayoutRect::Rect;

// Positions arrive in pixels and leave in clip space: with uSize.x at 1920, x = 960 becomes 0 and
// x = 1920 becomes 1. Y is not flipped, so larger y is higher on the screen throughout this code.
constexpr const char* kVertex = R"(layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalf;
layout(location = 5) in vec3 aShape;
uniform vec2 uSize;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vHalf;
out vec3 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vHalf = aHalf;
    vShape = aShape;
    gl_Position = vec4(aPos / uSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One rounded-box distance serves every shape: a disc is a square rounded all the way, a ring
// its outline, flat triangles sit deep inside a huge box. No branches: a software rasteriser
// runs every side of one.
constexpr const char* kShapeFragment = R"(in vec4 vColor;
in vec2 vLocal;
in vec2 vHalf;
in vec3 vShape;
out vec4 fragColor;
void main() {
    float r = vShape.x;
    vec2 q = abs(vLocal) - vHalf + r;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    float t = vShape.z * 0.5;
    d = t > 0.0 ? abs(d + t) - t : d;
    fragColor = vec4(vColor.rgb, vColor.a * clamp(0.5 - d, 0.0, 1.0));
}
)";

// Glyphs alone read the atlas: its trilinear lookup is the dearest thing per UI pixel.
constexpr const char* kGlyphFragment = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

// Half size of the box that glyphs and flat shapes sit in: no edge reaches them.
constexpr float kNoEdge = 1e4f;
// White also means that no colour was chosen: DrawElement replaces it with kButton on a button and
// with a default panel colour on a plain image.
constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kPanel{0.07f, 0.10f, 0.17f, 0.88f};
constexpr eng::Color kBlack{0, 0, 0, 0.85f};
constexpr eng::Color kControl{0.08f, 0.11f, 0.18f, 0.72f};
constexpr eng::Color kFade{0.02f, 0.03f, 0.06f, 0.55f};
constexpr eng::Color kButton{0.13f, 0.52f, 0.86f, 1};
constexpr eng::Color kTrack{0.15f, 0.17f, 0.22f, 0.9f};
constexpr eng::Color kFill{0.30f, 0.78f, 0.45f, 1};
constexpr eng::Color kField{0.95f, 0.96f, 0.98f, 1};
constexpr eng::Color kFieldText{0.10f, 0.12f, 0.16f, 1};

// Blends the colour channels only. The alpha of `a` is kept, so a translucent button stays as
// translucent when it is tinted.
eng::Color Mix(eng::Color a, eng::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

// Whether a label with text shows on or below the object.
bool ShowsText(const eng::SceneObject& o) {
    if (!o.IsOnInTree()) return false;
    if (const auto* l = o.Get<eng::TextLabel>(); l && !l->text.empty()) return true;
    for (std::size_t i = 0; i < o.ChildCount(); ++i) {
        if (ShowsText(*o.Child(i))) return true;
    }
    return false;
}

}  // namespace

// A handle is still 0 when Init stopped before creating it, and is then skipped. Deleting needs
// the GL context to be current.
UiRenderer::~UiRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Everything that can fail comes before the buffers are made, so a false return leaves no GL
// buffer or vertex array behind. The reason is passed back in `error`.
bool UiRenderer::Init(std::string& error) {
    if (!shapes_.Build(kVertex, kShapeFragment, error) ||
        !glyphs_.Build(kVertex, kGlyphFragment, error))
        return false;
    if (!font_.Load(std::string(BUS_FONT_DIR) + "/DejaVuSans-Bold.ttf", error)) return false;
    uShapeSize_ = shapes_.Uniform("uSize");
    uGlyphSize_ = glyphs_.Uniform("uSize");
    uAtlas_ = glyphs_.Uniform("uAtlas");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // The buffer must be bound before attr runs: glVertexAttribPointer stores the buffer bound at
    // that moment in the vertex array. Later, binding vao_ alone brings the whole layout back.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    // The index is the shader's layout location, and the offset is counted in bytes from the start
    // of a vertex. A change to UiVertex has to be matched here and in kVertex.
    auto attr = [&](GLuint index, GLint n, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, n, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset));
    };
    attr(0, 2, offsetof(UiVertex, x));
    attr(1, 2, offsetof(UiVertex, u));
    attr(2, 4, offsetof(UiVertex, r));
    attr(3, 2, offsetof(UiVertex, lx));
    attr(4, 2, offsetof(UiVertex, hw));
    // Three floats in a row, radius, glyph and ring, become aShape.x, y and z, so these fields
    // must stay adjacent and in this order.
    attr(5, 3, offsetof(UiVertex, radius));
    glBindVertexArray(0);
    vertices_.reserve(6 * 1024);
    glyphVertices_.reserve(6 * 1024);
    segments_.reserve(64);
    // More than a speed-up: Line merges its boxes when the size reaches the capacity. With nothing
    // reserved both would be 0 on the first line, and front() would be called on an empty list.
    pendingText_.reserve(64);
    deferred_.reserve(16);
    fitted_.lines.reserve(32);
    return true;
}

void UiRenderer::BeginLayer(float pixelsPerUnit) {
    scale_ = pixelsPerUnit;
    vertices_.clear();
    glyphVertices_.clear();
    segments_.clear();
    pendingText_.clear();
}

// Takes pixels, and must be called before the shape's own vertices are pushed. The recorded ends
// then close the old run, and the new shape falls into the next one.
void UiRenderer::BeforeShape(float x0, float y0, float x1, float y1) {
    // Glyphs are drawn after the shapes of their run; a shape over text not yet drawn
    // starts a new run so the text stays beneath it.
    for (const Box& b : pendingText_) {
        // The comparisons are strict, so boxes that merely touch do not overlap: text ending at x
        // = 100 and a shape starting at 100 share a run, which saves a draw call.
        if (x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1) {
            segments_.push_back({vertices_.size(), glyphVertices_.size()});
            pendingText_.clear();
            return;
        }
    }
}

// `mode` picks the shape: below 0.5 a shaded panel, 3 a disc or pill, 4 a flat box without edges,
// 5 a ring. In between, up to 2.5, it is a rounded box without the shading. The thresholds lie
// halfway between whole numbers because mode is a float.
void UiRenderer::Rect(const Rect_& r, eng::Color c, float radius, float mode) {
    // Callers rely on this to drop empty pieces, such as a slider fill at 0. It also keeps hh
    // above zero for the divisions below.
    if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
    const float x0 = r.x * scale_, y0 = r.y * scale_;
    const float x1 = (r.x + r.width) * scale_, y1 = (r.y + r.height) * scale_;
    const float hw = (x1 - x0) * 0.5f, hh = (y1 - y0) * 0.5f;
    const float half = std::min(hw, hh);
    const bool flat = mode > 3.5f && mode < 4.5f;
    // A corner cannot exceed half the shorter side: a 100 by 20 pixel box asked for a radius of 22
    // gets 10 and becomes a pill. From mode 3 on the corner is that half, whatever radius was
    // passed.
    const float corner = mode > 2.5f ? half : std::min(radius * scale_, half);
    // For a ring, `radius` carries the thickness. The shader folds the distance around the middle
    // of the band, so the band grows inwards from the outer edge.
    const float ring = mode > 4.5f ? radius * scale_ : 0;
    const float sw = flat ? kNoEdge : hw, sh = flat ? kNoEdge : hh;
    // One pixel of margin so the anti-aliased edge is not cut.
    const float m = 1;
    BeforeShape(x0 - m, y0 - m, x1 + m, y1 + m);
    // The shading coordinate is stretched past 0 and 1 by the margin, so the true edges still get
    // exactly 0 and 1. For a box 20 pixels high it runs from -0.05 to 1.05.
    const float v0 = -m / (2 * hh), v1 = 1 + m / (2 * hh);
    // The atlas coordinate stays put: a still lookup is the cheapest one a software
    // rasteriser can make (no minification across the atlas).
    auto v = [&](float x, float y, float vv) {
        // Panels shade lighter upwards; linear in v, so exact per vertex.
        const float k = mode < 0.5f ? 0.9f + 0.2f * vv : 1.f;
        // The local position is measured from the centre and reaches one pixel beyond the half
        // size in the margin. There the shader's coverage, clamp(0.5 - d), falls to 0.
        vertices_.push_back({x, y, 0, 0, c.r * k, c.g * k, c.b * k, c.a, x - (x0 + hw),
                             y - (y0 + hh), sw, sh, flat ? 0.f : corner, 0, ring});
    };
    v(x0 - m, y0 - m, v0), v(x1 + m, y0 - m, v0), v(x1 + m, y1 + m, v1);
    v(x0 - m, y0 - m, v0), v(x1 + m, y1 + m, v1), v(x0 - m, y1 + m, v1);
}

// The local position is 0 in a box of half size kNoEdge, so the shader's distance is far below
// zero and coverage is 1 everywhere. The triangle gets no smoothed edge and thus needs no margin.
void UiRenderer::Tri(eng::Vec2 a, eng::Vec2 b, eng::Vec2 c, eng::Color k) {
    if (k.a <= 0) return;
    // The bounding box stands in for the triangle. It may start a run the triangle did not need,
    // which costs a draw call but leaves the order right.
    BeforeShape(std::min({a.x, b.x, c.x}) * scale_, std::min({a.y, b.y, c.y}) * scale_,
                std::max({a.x, b.x, c.x}) * scale_, std::max({a.y, b.y, c.y}) * scale_);
    for (eng::Vec2 p : {a, b, c})
        vertices_.push_back({p.x * scale_, p.y * scale_, 0, 0, k.r, k.g, k.b, k.a, 0, 0, kNoEdge,
                             kNoEdge, 0, 0, 0});
}

void UiRenderer::Disc(eng::Vec2 centre, float radius, eng::Color c) {
    Rect({centre.x - radius, centre.y - radius, radius * 2, radius * 2}, c, 0, 3);
}

// With radius 50, thickness 6 and a scale of 1, the band lies between 44 and 50 pixels from the
// centre.
void UiRenderer::Ring(eng::Vec2 centre, float radius, float thickness, eng::Color c) {
    Rect({centre.x - radius, centre.y - radius, radius * 2, radius * 2}, c, thickness, 5);
}

// Sets one line from `x` along the baseline, all in UI units, and remembers the visible part in
// pendingText_ so that BeforeShape can keep later shapes above it.
void UiRenderer::Line(std::string_view text, float x, float baseline, float size, eng::Color c,
                      const Rect_& clip) {
    const float cx0 = clip.x * scale_, cy0 = clip.y * scale_;
    const float cx1 = (clip.x + clip.width) * scale_, cy1 = (clip.y + clip.height) * scale_;
    const float k = size * scale_ / FontAtlas::kPixelSize;
    float pen = x * scale_;
    const float base = baseline * scale_;
    // The box starts inside out, from the clip's far corner to its near one, so the first visible
    // glyph sets it. If none is visible it stays inverted and the test after the loop skips it.
    Box box{cx1, cy1, cx0, cy0};
    // NextCodePoint moves `i` past the bytes it has read, which is why the loop has no increment
    // of its own.
    for (std::size_t i = 0; i < text.size();) {
        const Glyph& g = font_.Get(NextCodePoint(text, i));
        // A glyph without width, such as a space, draws nothing but still moves the pen below.
        if (g.width > 0) {
            const float gx0 = pen + g.left * k, gx1 = gx0 + g.width * k;
            const float gy1 = base + g.top * k, gy0 = gy1 - g.height * k;
            // Clipped to the label's rectangle, the atlas rectangle cut to match.
            const float x0 = std::max(gx0, cx0), x1 = std::min(gx1, cx1);
            const float y0 = std::max(gy0, cy0), y1 = std::min(gy1, cy1);
            if (x0 < x1 && y0 < y1) {
                // The texture is cut by the same fraction as the quad: a glyph 20 pixels wide that
                // loses 5 on the left starts a quarter of the way from g.u0 to g.u1.
                const float u0 = g.u0 + (g.u1 - g.u0) * (x0 - gx0) / (gx1 - gx0);
                const float u1 = g.u0 + (g.u1 - g.u0) * (x1 - gx0) / (gx1 - gx0);
                // The vertical lookup runs the other way: g.v1 belongs to the glyph's bottom edge
                // and g.v0 to its top.
                const float v0 = g.v1 + (g.v0 - g.v1) * (y0 - gy0) / (gy1 - gy0);
                const float v1 = g.v1 + (g.v0 - g.v1) * (y1 - gy0) / (gy1 - gy0);
                box = {std::min(box.x0, x0), std::min(box.y0, y0), std::max(box.x1, x1),
                       std::max(box.y1, y1)};
                auto v = [&](float px, float py, float u, float vv) {
                    glyphVertices_.push_back(
                        {px, py, u, vv, c.r, c.g, c.b, c.a, 0, 0, kNoEdge, kNoEdge, 0, 1, 0});
                };
                v(x0, y0, u0, v0), v(x1, y0, u1, v0), v(x1, y1, u1, v1);
                v(x0, y0, u0, v0), v(x1, y1, u1, v1), v(x0, y1, u0, v1);
            }
        }
        pen += g.advance * k;
    }
    if (box.x0 < box.x1) {
        // A long list of lines is merged into one box rather than searched.
        if (pendingText_.size() == pendingText_.capacity()) {
            // The merged box covers at least the area of the single ones, so no overlap is missed;
            // at worst a shape between two lines starts a run early.
            Box& all = pendingText_.front();
            for (const Box& b : pendingText_)
                all = {std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1),
                       std::max(all.y1, b.y1)};
            // Shrinking a vector keeps its capacity, so the limit stays the same and the next
            // merge comes only when the list has filled up again.
            pendingText_.resize(1);
        }
        pendingText_.push_back(box);
    }
}

// FitText picks the size and the line breaks and leaves them in fitted_, which is reused from call
// to call. Everything below must use the fitted size `s`, not the requested one.
void UiRenderer::Text(std::string_view text, const Rect_& r, float size, eng::Color c, bool wrap,
                      float minSize) {
    if (text.empty() || size <= 0 || c.a <= 0) return;
    FitText(font_, text, r, size, minSize, wrap, fitted_);
    const float s = fitted_.size;
    const float lineHeight = font_.LineHeight() * s / FontAtlas::kPixelSize;
    const float ascent = font_.Ascent() * s / FontAtlas::kPixelSize;
    // Y grows upwards, so the block's top is the centre plus half its height: in a rectangle from
    // 100 to 160, a block 40 high starts at 150 and the lines step down from there.
    float top = r.y + r.height * 0.5f + fitted_.height * 0.5f;
    // A clipped block keeps its first lines: it starts at the top of the rectangle.
    if (fitted_.clipped && fitted_.height > r.height) top = r.y + r.height;
    for (std::string_view line : fitted_.lines) {
        const float w = font_.Measure(line, s);
        // A clipped line wider than the rectangle starts at the left edge, so its beginning stays
        // readable; centring it would cut both ends.
        const float x = fitted_.clipped && w > r.width ? r.x : r.x + (r.width - w) * 0.5f;
        Line(line, x, top - ascent, s, c, r);
        top -= lineHeight;
    }
}

// Uploads the layer and draws it run by run. An empty layer returns 0 before touching any GL
// state.
int UiRenderer::EndLayer(int width, int height) {
    if (vertices_.empty() && glyphVertices_.empty()) return 0;
    // Closes the last run. Whatever was added since the previous overlap is in no segment yet and
    // would not be drawn.
    segments_.push_back({vertices_.size(), glyphVertices_.size()});
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Shapes, then glyphs, in one buffer.
    const std::size_t shapeBytes = vertices_.size() * sizeof(UiVertex);
    const std::size_t bytes = shapeBytes + glyphVertices_.size() * sizeof(UiVertex);
    // Grows at least twofold, so a UI that gets slowly larger does not resize the buffer each
    // time: at 100000 bytes, a need of 120000 gives 200000.
    if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
    // Passing no data asks for fresh storage, so the driver need not wait for draws still reading
    // the previous contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(shapeBytes), vertices_.data());
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(shapeBytes),
                    static_cast<GLsizeiptr>(bytes - shapeBytes), glyphVertices_.data());
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Uniforms go to the program in use, so each program is made current before its size is set.
    // glyphs_ comes last, and `current` below starts from that.
    shapes_.Use();
    glUniform2f(uShapeSize_, w, h);
    glyphs_.Use();
    glUniform2f(uGlyphSize_, w, h);
    glUniform1i(uAtlas_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, font_.Texture());
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of 1, so the target's alpha gathers coverage: half-opaque
    // paint on an empty pixel leaves 0.5 there, where the colour factors would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    int calls = 0;
    const ShaderProgram* current = &glyphs_;
    std::size_t shape = 0, glyph = 0;
    // Segments hold running ends, so a run begins where the last one stopped. Ends of {6, 12} and
    // {18, 12} give three calls: shapes 0 to 6, glyphs 0 to 12, then shapes 6 to 18.
    for (const Segment& run : segments_) {
        if (run.shapeEnd > shape) {
            if (current != &shapes_) shapes_.Use(), current = &shapes_;
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(shape),
                         static_cast<GLsizei>(run.shapeEnd - shape));
            ++calls;
        }
        if (run.glyphEnd > glyph) {
            if (current != &glyphs_) glyphs_.Use(), current = &glyphs_;
            // Glyphs lie behind all the shapes in the buffer, hence the offset by the shape count.
            // vertices_ must therefore not be cleared before this loop is done.
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(vertices_.size() + glyph),
                         static_cast<GLsizei>(run.glyphEnd - glyph));
            ++calls;
        }
        shape = run.shapeEnd, glyph = run.glyphEnd;
    }
    // Blending is switched off again, but the depth test stays disabled after the call.
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    vertices_.clear();
    glyphVertices_.clear();
    segments_.clear();
    pendingText_.clear();
    return calls;
}

// Parts are painted back to front: button or image, slider, text field, label. An object with
// several of these components shows the later ones on top.
void UiRenderer::DrawElement(const eng::SceneObject& o, const Rect_& r, const UiState& state) {
    const auto* image = o.Get<eng::Image>();
    const auto* button = o.Get<eng::Button>();
    // With a height of 50 the corner is 14; from about 79 upwards it stays at 22.
    const float radius = std::min(r.height * 0.28f, 22.f);
    const bool pictured = image && image->Enabled() && !IsPlainPicture(image->picture);
    // Pictures turn with their object (the steering wheel).
    const float degrees = pictured ? o.transform.LocalEulerAngles().z : 0;
    if (button && button->Enabled()) {
        // A button's own picture is drawn on it; with a picture of its own (an avatar, a
        // card) the picture is the button and only the state looks are added.
        const bool ownLook = pictured && !image->picture.starts_with("icon_");
        // The image's colour tints the button's body. An icon on it is therefore drawn in white
        // further down, while a picture that is the button itself keeps the image's colour.
        eng::Color c = image && !(image->color == kWhite) ? image->color : kButton;
        if (!ownLook) {
            // The order decides between states: a disabled button looks disabled even under the
            // pointer, and pressed wins over hovered.
            if (!button->interactable) {
                c = Mix(c, {0.45f, 0.47f, 0.5f, 1}, 0.65f);
                c.a *= 0.6f;
            } else if (state.pressed == button) {
                c = Mix(c, {0, 0, 0, 1}, 0.22f);
            } else if (state.hovered == button) {
                c = Mix(c, kWhite, 0.2f);
            }
            Rect(r, c, radius);
        }
        // A button whose caption waits (a rewarded offer until its ad has loaded) says so.
        if (!pictured && !button->interactable && !ShowsText(o))
            Text("\u2026", r, std::min(r.height * 0.6f, 60.f), kWhite, false);
        if (pictured) {
            const eng::Color ink = ownLook ? image->color : kWhite;
            const Rect_ inner = ownLook ? r : Rect_{r.x + 6, r.y + 6, r.width - 12, r.height - 12};
            DrawPicture(*this, image->picture, inner, ink, degrees);
            if (ownLook && !button->interactable) {
                Rect(r, {0.05f, 0.06f, 0.1f, 0.5f}, radius);
                if (image->picture == "level_card") {
                    // A card of 200 by 300 gets a lock 68 wide, 6 units in from the right and top
                    // edges, as y grows upwards.
                    const float s = std::min(r.width, r.height) * 0.34f;
                    DrawIcon(*this, "lock", {r.x + r.width - s - 6, r.y + r.height - s - 6, s, s},
                             kWhite);
                }
            } else if (ownLook && (state.hovered == button || state.pressed == button)) {
                Rect(r, {1, 1, 1, state.pressed == button ? 0.12f : 0.2f}, radius);
            }
        }
    } else if (image && image->Enabled()) {
        const std::string& pic = image->picture;
        Rect_ shown = r;
        shown.width *= eng::Clamp01(image->fillAmount);
        if (pictured) {
            // A touch control's icon stands on a control's backdrop, as a button's does.
            if (pic.starts_with("icon_") && o.Get<eng::PointerHandler>())
                Rect(shown, kControl, radius);
            DrawPicture(*this, pic, shown, image->color, degrees);
        } else {
            const bool backdrop = pic.find("background") != std::string::npos || pic == "black";
            eng::Color c = image->color;
            // The default depends on the picture's name, and a colour other than white overrides
            // it. Backdrops and fades get square corners below, so they fill their rectangle to
            // the edges.
            if (c == kWhite) c = pic == "black" ? kBlack : pic == "fade" ? kFade : kPanel;
            Rect(shown, c, backdrop || pic == "fade" ? 0.f : std::min(radius, 16.f));
        }
    }
    if (const auto* slider = o.Get<eng::Slider>(); slider && slider->Enabled()) {
        // The track takes the middle 40 percent of the height: in a slider 50 high it runs from 15
        // to 35, and the knob uses the full 50.
        const Rect_ track{r.x, r.y + r.height * 0.3f, r.width, r.height * 0.4f};
        Rect(track, kTrack, track.height * 0.5f);
        Rect({track.x, track.y, track.width * slider->NormalizedValue(), track.height}, kFill,
             track.height * 0.5f);
        const float k = r.height;
        // Mode 3 makes this square a disc centred on the end of the fill, so at either end of the
        // range half of it stands out beyond the track.
        Rect({track.x + track.width * slider->NormalizedValue() - k * 0.5f, r.y, k, k}, kWhite, k,
             3);
    }
    if (const auto* input = o.Get<eng::TextInput>(); input && input->Enabled()) {
        const bool focused = state.focused == input;
        Rect(r, focused ? kWhite : kField, std::min(r.height * 0.2f, 12.f));
        const float size = std::clamp(r.height * 0.45f, 12.f, 40.f);
        Text(input->text, r, size, kFieldText, false);
        // The caret shows for the first 0.55 of each second. Its place follows from the text being
        // centred: half the field plus half the text width, with the width capped at the field's
        // so that long text does not push it away.
        if (focused && std::fmod(state.time, 1.0) < 0.55) {
            const float w = std::min(font_.Measure(input->text, size), r.width);
            Rect({r.x + (r.width + w) * 0.5f + 2, r.y + r.height * 0.22f, 3, r.height * 0.56f},
                 kFieldText, 0);
        }
    }
    if (const auto* label = o.Get<eng::TextLabel>(); label && label->Enabled())
        Text(label->text, r, label->fontSize, label->color, label->wordWrap,
             label->minFontSize > 0 ? label->minFontSize : DefaultMinSize(label->fontSize));
}

// Draws the object before its children, so children lie on top. An object that is off hides its
// whole subtree, and one without a LayoutRect hands its parent's rectangle down.
void UiRenderer::Walk(const eng::SceneObject& o, const Rect_& parent, int sortOrder,
                      const UiState& state, bool top) {
    if (!o.IsOnInTree()) return;
    if (const auto* canvas = o.Get<eng::Canvas>(); canvas && !top) {
        // A nested canvas of another order is its own layer, drawn in order later.
        if (canvas->sortOrder != sortOrder) {
            // The parent's rectangle is stored because Draw lays this canvas out later, when the
            // walk that computed it is over.
            deferred_.push_back({&o, parent, canvas->sortOrder, deferred_.size()});
            return;
        }
    }
    Rect_ r = parent;
    if (const auto* lr = o.Get<eng::LayoutRect>()) r = lr->RectIn(parent);
    DrawElement(o, r, state);
    for (const eng::Transform* t : o.transform.Children())
        Walk(t->Object(), r, sortOrder, state, false);
}

int UiRenderer::Draw(eng::Engine& engine, int width, int height, const UiState& state) {
    deferred_.clear();
    const eng::Screen& screen = engine.Get<eng::Screen>();
    const Rect_ bounds = screen.Bounds();
    // Top-level canvases (no canvas above them) start the layers.
    for (eng::Component* c : engine.AllComponents()) {
        auto* canvas = dynamic_cast<eng::Canvas*>(c);
        if (!canvas || !canvas->IsRunning()) continue;
        const eng::SceneObject* parent = canvas->GetObject().Parent();
        bool nested = false;
        // A canvas with another one anywhere above it is left to Walk, which reaches it from that
        // outer canvas; listing it here too would draw it twice.
        for (; parent && !nested; parent = parent->Parent()) nested = parent->Get<eng::Canvas>();
        if (!nested)
            deferred_.push_back(
                {&canvas->GetObject(), bounds, canvas->sortOrder, deferred_.size()});
    }
    int calls = 0;
    // Scales by height alone: a window 720 high with a screen of 1080 units gives two thirds of a
    // pixel per unit.
    const float ppu =
        screen.height > 0 ? static_cast<float>(height) / static_cast<float>(screen.height) : 1;
    // Layers in sort order; a layer's own nested layers join the list as they are found.
    for (std::size_t done = 0; done < deferred_.size(); ++done) {
        std::size_t best = done;
        for (std::size_t i = done + 1; i < deferred_.size(); ++i) {
            // Equal sort orders fall back to the order of discovery. The swaps below shuffle the
            // list, so its positions alone would not preserve that.
            if (deferred_[i].sortOrder < deferred_[best].sortOrder ||
                (deferred_[i].sortOrder == deferred_[best].sortOrder &&
                 deferred_[i].order < deferred_[best].order))
                best = i;
        }
        std::swap(deferred_[done], deferred_[best]);
        // This must be a copy: Walk may push to deferred_ and move its storage, which would leave
        // a reference dangling.
        const Deferred layer = deferred_[done];
        BeginLayer(ppu);
        const eng::SceneObject& o = *layer.object;
        Rect_ r = layer.parent;
        if (const auto* lr = o.Get<eng::LayoutRect>()) r = lr->RectIn(layer.parent);
        DrawElement(o, r, state);
        for (const eng::Transform* t : o.transform.Children())
            Walk(t->Object(), r, layer.sortOrder, state, false);
        calls += EndLayer(width, height);
    }
    return calls;
}

}  // namespace gfx
