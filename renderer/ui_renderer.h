#pragma once
// UiRenderer: draws every UI canvas over the scene, in canvas sort order, then hierarchy
// order. Rectangles come from each element's LayoutRect (an element without one fills its
// parent's rectangle). UI units are those of the engine's Screen, which the app keeps at
// a reference height (kReferenceHeight), so layouts and fonts scale with the window.
//
// Looks: plain Images (panels, backdrops) are rounded rectangles in their colour, named
// pictures are drawn in code (renderer/ui_pictures.h) and turn with their object's z
// rotation, fillAmount clips from the left; Buttons are rounded in their image's colour with
// hover, pressed and disabled looks, their picture (an icon) drawn on them and their caption
// from their labels only; Sliders are a track with a fill and a knob; TextInputs a field with
// a caret while focused; TextLabels are set in DejaVu Sans Bold, centred, fitted to their
// rectangle (renderer/text_fit.h) and clipped to it. All of it is one vertex list drawn with
// one texture: one draw call per layer.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/layout_rect.h"
#include "renderer/font_atlas.h"
#include "renderer/shader.h"
#include "renderer/text_fit.h"

namespace eng {
class Engine;
class SceneObject;
class Button;
class TextInput;
}  // namespace eng

namespace gfx {

inline constexpr float kReferenceHeight = 1080;

// What the player's pointer and keyboard are doing to the UI this frame.
struct UiState {
    const eng::Button* hovered = nullptr;
    const eng::Button* pressed = nullptr;
    const eng::TextInput* focused = nullptr;
    double time = 0;  // real seconds, for the caret's blink
};

struct UiVertex {
    float x, y;        // pixels, origin bottom-left
    float u, v;        // atlas, or 0..1 across the rectangle
    float r, g, b, a;  // colour
    float lx, ly;      // pixels from the rectangle's centre
    float hw, hh;      // half size in pixels
    float radius;      // corner radius in pixels
    float glyph;       // 1: the atlas gives the coverage
    float ring;        // a ring's thickness in pixels, else 0
};

class UiRenderer {
  public:
    ~UiRenderer();
    bool Init(std::string& error);
    // Draws the canvases into a width × height framebuffer; returns the draw calls made.
    int Draw(eng::Engine& engine, int width, int height, const UiState& state);

    // Drawing primitives in UI units (also used by the ad overlay and the HUD).
    void BeginLayer(float pixelsPerUnit);
    void Rect(const eng::LayoutRect::Rect& r, eng::Color c, float radius, float mode = 0);
    void Tri(eng::Vec2 a, eng::Vec2 b, eng::Vec2 c, eng::Color colour);
    void Disc(eng::Vec2 centre, float radius, eng::Color c);
    void Ring(eng::Vec2 centre, float radius, float thickness, eng::Color c);
    // Fits the text into `r` (shrinking to `minSize`, wrapping when `wrap`) and clips it.
    void Text(std::string_view text, const eng::LayoutRect::Rect& r, float size, eng::Color c,
              bool wrap, float minSize = 0);
    int EndLayer(int width, int height);
    const FontAtlas& Font() const { return font_; }

  private:
    struct Deferred {
        const eng::SceneObject* object;
        eng::LayoutRect::Rect parent;
        int sortOrder;
        std::size_t order;
    };
    void Walk(const eng::SceneObject& o, const eng::LayoutRect::Rect& parent, int sortOrder,
              const UiState& state, bool top);
    void DrawElement(const eng::SceneObject& o, const eng::LayoutRect::Rect& r,
                     const UiState& state);
    void Line(std::string_view text, float x, float baseline, float size, eng::Color c,
              const eng::LayoutRect::Rect& clip);

    // Glyphs are kept apart from the shapes and drawn after those of their run.
    struct Box {
        float x0, y0, x1, y1;
    };
    struct Segment {
        std::size_t shapeEnd, glyphEnd;
    };
    void BeforeShape(float x0, float y0, float x1, float y1);

    ShaderProgram shapes_, glyphs_;
    FontAtlas font_;
    unsigned vao_ = 0, vbo_ = 0;
    std::size_t capacity_ = 0;
    std::vector<UiVertex> vertices_;
    std::vector<UiVertex> glyphVertices_;
    std::vector<Segment> segments_;
    std::vector<Box> pendingText_;  // lines whose glyphs wait for the end of the run
    std::vector<Deferred> deferred_;
    FittedText fitted_;
    float scale_ = 1;
    int uShapeSize_ = -1, uGlyphSize_ = -1, uAtlas_ = -1;
};

}  // namespace gfx
