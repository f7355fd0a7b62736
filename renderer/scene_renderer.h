#pragma once
// SceneRenderer: draws the engine's active scene through its active camera — the enabled
// Camera with the highest depth (the later one on a tie). Every MeshRenderer is an instance
// of its primitive shape; instances are batched per shape into one instanced draw each
// (opaque, then blended), with the sky drawn between them on the far plane. Objects on moving
// bodies are drawn blended between physics steps (engine/render/draw_pose.h). Lighting: the
// directional light with a shadow map round the camera's view, the render settings' ambient and
// fog, up to kMaxPointLights lamps and spot lights (headlights first, then the lamps nearest the
// camera), and the material's "_EmissionIntensity" as glow, shaded in linear light. Materials
// named in SurfaceKind get generated surface textures. Particle effects that play are drawn as
// camera-facing sprites: rain streaks, snowflakes, sparks. Every buffer is kept between frames:
// a steady frame allocates nothing.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "renderer/gl_math.h"
#include "renderer/primitive_meshes.h"
#include "renderer/shader.h"

namespace eng {
class Engine;
class Camera;
class Light;
class ParticleEffect;
}  // namespace eng

namespace gfx {

struct FrameStats {
    int drawCalls = 0;
    int instances = 0;
};

class SceneRenderer {
  public:
    static constexpr int kMaxPointLights = 4;
    static constexpr int kSpritesPerEffect = 160;
    static constexpr int kShadowSize = 1024;
    static constexpr float kShadowReach = 45;  // metres round the view's focus

    bool Init(std::string& error);
    ~SceneRenderer();
    // Draws into the current framebuffer of width × height pixels.
    void Draw(eng::Engine& engine, int width, int height, FrameStats& stats);
    // The last frame's camera transform (tests and the HUD's next-stop arrow).
    const Mat4& ViewProjection() const { return viewProjection_; }

  private:
    struct Instance {
        float model[16];
        float color[4];
        float params[4];  // emission, stripe offset, stripes on, kind (0 lit, 1 unlit, 2 blob)
    };
    struct Lights {
        eng::Vec3 sunDirection{0.3f, -1, 0.4f};
        eng::Color sun{1, 1, 1, 1};
        int points = 0;
        float pointPos[kMaxPointLights * 3];
        float pointColor[kMaxPointLights * 3];
        float pointDir[kMaxPointLights *
                       4];  // spot direction and cos of half the cone; w -2: all round
        float pointRange[kMaxPointLights];
    };
    struct Lamp {
        const eng::Light* light;
        eng::Vec3 position;
        eng::Vec3 forward;
        float key;  // sort order: spots first, then nearer
    };

    void Gather(eng::Engine& engine, eng::Vec3 cameraPos, eng::Quat cameraRot);
    void AddSprites(const eng::ParticleEffect& effect, double time, eng::Vec3 cameraPos,
                    eng::Quat cameraRot);
    void DrawSky(eng::Engine& engine, eng::Quat cameraRot, float fov, float aspect,
                 FrameStats& stats);
    void Upload(FrameStats& stats);              // every batch's instances, in pass order
    void DrawPass(int pass, FrameStats& stats);  // see batches_
    void DrawShadows(eng::Engine& engine, eng::Vec3 camPos, eng::Quat camRot, FrameStats& stats);
    void BindInstances(std::size_t first);
    void DrawShape(int shape, int instances) const;

    // The scene shader's uniforms, in its two builds: with the lamp loop and without.
    struct MeshShading {
        ShaderProgram program;
        int viewProj = -1, sunDir = -1, sun = -1, ambient = -1, camera = -1, fog = -1,
            fogColor = -1, fogParams = -1, pointCount = -1, pointPos = -1, pointColor = -1,
            pointDir = -1, pointRange = -1, lightViewProj = -1, shadows = -1, shadowMap = -1,
            surface = -1;
        bool Build(bool withLamps, std::string& error);
    };
    MeshShading plain_, lit_;
    ShaderProgram sky_, shadow_;
    unsigned shadowFbo_ = 0, shadowTex_ = 0, surfaceTex_ = 0;
    bool shadows_ = false;
    Mat4 lightViewProj_;
    unsigned vao_ = 0, meshVbo_ = 0, meshIbo_ = 0, instanceVbo_ = 0, skyVao_ = 0;
    std::size_t instanceCapacity_ = 0;
    MeshRange ranges_[static_cast<int>(Shape::Count)];
    // [pass][shape]: pass 0 opaque shadow casters, 1 blended, 2 opaque non-casters (road
    // surfaces and markings, things beyond the sun's box), 3 casters out of view (the sun's
    // pass only). Things neither in view nor near are left out.
    std::array<std::array<std::vector<Instance>, static_cast<int>(Shape::Count)>, 4> batches_;
    float planes_[6][4] = {};
    eng::Vec3 shadowFocus_;
    std::vector<Instance> upload_;
    std::vector<Lamp> lamps_;
    Lights lights_;
    Mat4 viewProjection_;
    // Uniform locations.
    int uSkyZenith_ = -1, uSkyHorizon_ = -1, uSkyGround_ = -1, uSkyBasis_ = -1;
    int uShadowLightViewProj_ = -1;
};

}  // namespace gfx
