#pragma once
// SceneRenderer: draws the engine's active scene through its active camera — the enabled
// Camera with the highest depth (the later one on a tie). Every MeshRenderer is an instance
// of its primitive shape; instances are batched per shape into one instanced draw each
// (opaque, then blended), with the sky drawn between them on the far plane. Lighting: the
// directional light, the render settings' ambient and fog, up to kMaxPointLights night lamps near
// the camera, and the material's "_EmissionIntensity" as glow. Particle effects that play are drawn
// as camera-facing sprites. Every buffer is kept between frames: a steady frame allocates nothing.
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
    static constexpr int kMaxPointLights = 8;
    static constexpr int kSpritesPerEffect = 160;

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
    };

    void Gather(eng::Engine& engine, eng::Vec3 cameraPos, eng::Quat cameraRot);
    void AddSprites(const eng::ParticleEffect& effect, double time, eng::Vec3 cameraPos,
                    eng::Quat cameraRot);
    void DrawSky(eng::Engine& engine, eng::Quat cameraRot, float fov, float aspect,
                 FrameStats& stats);
    void Upload(FrameStats& stats);              // every batch's instances, in pass order
    void DrawPass(int pass, FrameStats& stats);  // 0 opaque, 1 blended

    ShaderProgram mesh_, sky_;
    unsigned vao_ = 0, meshVbo_ = 0, instanceVbo_ = 0, skyVao_ = 0;
    std::size_t instanceCapacity_ = 0;
    MeshRange ranges_[static_cast<int>(Shape::Count)];
    // [pass][shape]: pass 0 opaque, 1 blended.
    std::array<std::array<std::vector<Instance>, static_cast<int>(Shape::Count)>, 2> batches_;
    std::vector<Instance> upload_;
    std::vector<eng::Light*> lamps_;
    Lights lights_;
    Mat4 viewProjection_;
    // Uniform locations.
    int uViewProj_ = -1, uSunDir_ = -1, uSun_ = -1, uAmbient_ = -1, uFog_ = -1, uFogColor_ = -1,
        uFogParams_ = -1, uCamera_ = -1, uPointCount_ = -1, uPointPos_ = -1, uPointColor_ = -1;
    int uSkyZenith_ = -1, uSkyHorizon_ = -1, uSkyGround_ = -1, uSkyBasis_ = -1;
};

}  // namespace gfx
