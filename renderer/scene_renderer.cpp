/*
 * Draws the engine's 3D scene for one frame as instanced primitives, lit by one sun and a limited
 * number of lamps. Draw picks a camera, derives the frustum planes and the shadow focus from it,
 * and Gather uses both to sort visible things into batches by pass and shape. Upload flattens the
 * batches into one instance buffer, and DrawShadows and DrawPass find their instances again by
 * walking the batches in that same order. The sun's depth map comes first, then opaque meshes, the
 * sky and blended things. Init must have succeeded before Draw, with the GL context current
 * throughout.
 */
#include "renderer/scene_renderer.h"

#include "renderer/gl.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/draw_pose.h"
#include "engine/render/light.h"
#include "engine/render/materials.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/render_settings.h"
#include "game/gameplay/cameras/rotate_cam_with_touch.h"
#include "game/gameplay/environment/shadow.h"
#include "renderer/scene_shaders.h"
#include "renderer/sky_palette.h"
#include "renderer/surface_textures.h"

namespace gfx {

namespace {

constexpr const char* kEmission = "_EmissionIntensity";
constexpr int kShapes = static_cast<int>(Shape::Count);

// The shading kind (scene_shaders.h) a shared material asks for.
float SurfaceKind(const eng::Material* m) {
    // Names are compared exactly, and a mesh without a shared material or with another name gets
    // kind 0. The numbers travel to the shader in params[3], so a change here must be matched
    // there. Kind 1 is taken by the sprites of AddSprites.
    if (!m) return 0;
    const std::string& n = m->name;
    if (n == "Buildings_Night") return 3;
    if (n == "Asphalt") return 4;
    if (n == "Grass" || n == "Foliage") return 5;
    if (n == "Paving") return 6;
    return 0;
}

// Scrambles an index into a repeatable number from 0 up to but not including 1: the low 24 bits
// over 2^24, which a float holds exactly. The same index gives the same value each frame, so
// sprites need no stored state.
float Hash(std::uint32_t i) {
    i = (i ^ 61u) ^ (i >> 16);
    i *= 9u;
    i ^= i >> 4;
    i *= 0x27d4eb2du;
    i ^= i >> 15;
    return static_cast<float>(i & 0xffffffu) / static_cast<float>(0x1000000);
}

// The scene keeps a chase rig per bus, each with its lens switched on; the lens that counts
// is the one whose rig follows the bus in play.
bool FollowsHiddenBus(const eng::Camera& cam) {
    // The search starts at the lens's own object and climbs; the nearest rig decides and rigs
    // above it are not asked. A rig without a car does not rule the lens out.
    for (const eng::SceneObject* o = &cam.GetObject(); o; o = o->Parent()) {
        if (const auto* rig = o->Get<game::RotateCamWithTouch>()) {
            const eng::SceneObject* car = rig->playerCar.Get();
            return car && !car->IsOnInTree();
        }
    }
    // A camera that no rig carries stays in the running.
    return false;
}

// Where the lens is drawn: with the body it rides on, or with the bus its rig follows.
void CameraPose(eng::Engine& engine, const eng::Camera& cam, eng::Vec3& pos, eng::Quat& rot) {
    // DrawPose gets the first say; only when it returns false is the rig looked for. With no rig
    // up the tree, pos and rot stay as DrawPose left them.
    const eng::SceneObject& o = cam.GetObject();
    if (eng::DrawPose(engine, o, pos, rot)) return;
    for (const eng::SceneObject* r = &o; r; r = r->Parent()) {
        if (const auto* rig = r->Get<game::RotateCamWithTouch>()) {
            eng::SceneObject* car = rig->playerCar.Get();
            eng::DrawPoseFollowing(engine, o, car ? car->Get<eng::Rigidbody>() : nullptr, pos, rot);
            return;
        }
    }
}

// The six planes (x, y, z, d; inside where dot >= -radius) of a view-projection.
void FrustumPlanes(const Mat4& m, float planes[6][4]) {
    // A point is inside when -w <= x, y, z <= w in clip space, so each plane is the matrix's last
    // row plus or minus one of the first three. Row 3 + row 0 is the left plane, row 3 - row 0 the
    // right one.
    for (int i = 0; i < 3; ++i) {
        for (int sign = 0; sign < 2; ++sign) {
            float* p = planes[i * 2 + sign];
            const float k = sign ? -1.f : 1.f;
            for (int c = 0; c < 4; ++c) p[c] = m(3, c) + k * m(i, c);
            // Scaling by the normal's length turns the dot product into a distance in world units,
            // which InFrustum can compare with a radius. A zero normal is divided by 1 to avoid
            // NaN.
            const float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            for (int c = 0; c < 4; ++c) p[c] /= len > 0 ? len : 1;
        }
    }
}

// Rejects a sphere only when it lies wholly behind one plane: with radius 1, a centre 0.5 outside
// is kept and one 1.5 outside is dropped. Near the corners a sphere may pass though nothing of it
// shows, which costs a draw but loses no mesh.
bool InFrustum(const float planes[6][4], eng::Vec3 c, float radius) {
    for (int i = 0; i < 6; ++i) {
        const float* p = planes[i];
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return false;
    }
    return true;
}

// A sphere round a primitive of this shape and scale.
float BoundingRadius(Shape shape, eng::Vec3 s) {
    // The sphere goes round the scaled bounding box, so it holds under any rotation. A box scaled
    // (2, 1, 2) gives 0.5 * sqrt(9) = 1.5. Cylinders and capsules are 2 high, hence 4 * y * y; the
    // plane is 10 wide, hence 5. A new shape larger than a unit box needs its own case, or it
    // vanishes at the screen's edge.
    const float x = std::abs(s.x), y = std::abs(s.y), z = std::abs(s.z);
    switch (shape) {
        case Shape::Cylinder:
        case Shape::Capsule:
            return 0.5f * std::sqrt(x * x + 4 * y * y + z * z);
        case Shape::Plane:
            return 5 * std::sqrt(x * x + z * z);
        default:
            return 0.5f * std::sqrt(x * x + y * y + z * z);
    }
}

// Copies the whole matrix, so out must have room for all of m.m.
void SetMatrix(float* out, const Mat4& m) {
    std::memcpy(out, m.m, sizeof m.m);
}

}  // namespace

// Compiles one variant of the mesh shader; the define ahead of the source switches the lamp code
// on. Uniform locations belong to a single program, so each variant looks up its own set and Draw
// must use the set of the program it bound.
bool SceneRenderer::MeshShading::Build(bool withLamps, std::string& error) {
    const std::string fragment =
        std::string(withLamps ? "#define LAMPS 1\n" : "") + shaders::kMeshFragment;
    if (!program.Build(shaders::kMeshVertex, fragment.c_str(), error)) return false;
    viewProj = program.Uniform("uViewProj");
    sunDir = program.Uniform("uSunDir");
    sun = program.Uniform("uSun");
    ambient = program.Uniform("uAmbient");
    camera = program.Uniform("uCamera");
    fog = program.Uniform("uFog");
    fogColor = program.Uniform("uFogColor");
    fogParams = program.Uniform("uFogParams");
    pointCount = program.Uniform("uPointCount");
    pointPos = program.Uniform("uPointPos");
    pointColor = program.Uniform("uPointColor");
    pointDir = program.Uniform("uPointDir");
    pointRange = program.Uniform("uPointRange");
    lightViewProj = program.Uniform("uLightViewProj");
    shadows = program.Uniform("uShadows");
    shadowMap = program.Uniform("uShadowMap");
    surface = program.Uniform("uSurface");
    return true;
}

// Needs the GL context still current. Handles that are 0 were not created and are skipped, which
// covers an Init that stopped early.
SceneRenderer::~SceneRenderer() {
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    if (surfaceTex_) glDeleteTextures(1, &surfaceTex_);
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (meshVbo_) glDeleteBuffers(1, &meshVbo_);
    if (meshIbo_) glDeleteBuffers(1, &meshIbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
}

// Creates every GL object the frame needs and returns false with error set at the first failure.
// Objects made before a failure stay in the members for the destructor to delete.
bool SceneRenderer::Init(std::string& error) {
    if (!plain_.Build(false, error) || !lit_.Build(true, error)) return false;
    if (!sky_.Build(shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
    if (!shadow_.Build(shaders::kShadowVertex, shaders::kShadowFragment, error)) return false;
    uShadowLightViewProj_ = shadow_.Uniform("uLightViewProj");
    surfaceTex_ = UploadSurfaceTextures();
    // The sun's depth map, compared in the lookup (hardware filtering of the shadow edge).
    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With compare mode on, a lookup returns the result of "reference <= stored depth" instead of
    // the depth, and linear filtering blends neighbouring results into a soft edge. The shader
    // must sample it through a shadow sampler.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    // The framebuffer has depth only, so colour drawing and reading are both switched off; some
    // drivers call it incomplete otherwise.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        error = "the shadow map's framebuffer is incomplete";
        return false;
    }
    uSkyBasis_ = sky_.Uniform("uSkyBasis");
    uSkyZenith_ = sky_.Uniform("uZenith");
    uSkyHorizon_ = sky_.Uniform("uHorizon");
    uSkyGround_ = sky_.Uniform("uGround");

    const PrimitiveMeshes meshes = BuildPrimitiveMeshes();
    // The ranges are kept because the mesh lists die with this function, while DrawShape needs
    // each shape's place in the index buffer every frame.
    std::copy(std::begin(meshes.ranges), std::end(meshes.ranges), std::begin(ranges_));
    glGenVertexArrays(1, &vao_);
    // Stays without attributes: the sky is drawn with no vertex buffer, but a core profile still
    // wants a vertex array bound.
    glGenVertexArrays(1, &skyVao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &meshVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, meshVbo_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(meshes.vertices.size() * sizeof(MeshVertex)),
                 meshes.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, u)));
    glGenBuffers(1, &meshIbo_);
    // The index buffer binding is recorded in the bound vertex array, so this must happen while
    // vao_ is bound; the draws later bind only vao_.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(meshes.indices.size() * sizeof(unsigned short)),
                 meshes.indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &instanceVbo_);
    // Slots 3 to 6 take the model matrix's columns, 7 the colour and 8 the params. Divisor 1
    // advances them once per instance rather than per vertex. Their pointers are set by
    // BindInstances before each draw.
    for (GLuint a = 3; a <= 8; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    for (auto& pass : batches_) {
        for (auto& list : pass) list.reserve(64);
    }
    upload_.reserve(512);
    lamps_.reserve(32);
    return true;
}

// Works out each sprite's place from the time and its index alone, and adds it to the blended pass
// as a quad turned to the camera. Sprites are not tested against the frustum.
void SceneRenderer::AddSprites(const eng::ParticleEffect& effect, double time, eng::Vec3 camPos,
                               eng::Quat camRot) {
    const eng::Vec3 right = camRot * eng::Vec3::Right();
    const eng::Vec3 up = camRot * eng::Vec3::Up();
    const eng::Vec3 fwd = camRot * eng::Vec3::Forward();
    const eng::Vec3 origin = effect.GetObject().transform.Position();
    auto& list = batches_[1][static_cast<int>(Shape::Quad)];
    for (int i = 0; i < kSpritesPerEffect; ++i) {
        // Three hash values per sprite: steps of 3 keep neighbours from sharing any.
        const auto k = static_cast<std::uint32_t>(i * 3);
        eng::Vec3 p;
        float sx = 0.12f, sy = 0.12f;
        float color[4] = {1.f, 0.85f, 0.35f, 0.9f};
        if (effect.loop) {
            // Weather: a falling curtain round the camera.
            const float fall = static_cast<float>(std::fmod(time * 9.0 + Hash(k + 2) * 14.0, 14.0));
            // Streaks fall 9 units a second and wrap after 14, from 2 above the effect to 12 below
            // it. At time 2 with a hash of 0.5, fall is (18 + 7) mod 14 = 11, so the streak is 9
            // below the origin. Sideways they spread 20 units either way from the camera and move
            // along with it.
            p = {camPos.x + (Hash(k) - 0.5f) * 40.f, origin.y + 2 - fall,
                 camPos.z + (Hash(k + 1) - 0.5f) * 40.f};
            sx = 0.03f, sy = 0.55f;
            color[0] = 0.75f, color[1] = 0.82f, color[2] = 0.95f, color[3] = 0.55f;
        } else {
            // A burst: sparks thrown out from the effect and fading.
            const float t = static_cast<float>(std::fmod(time, std::max(effect.duration, 0.1f)));
            // The middle component is not shifted by 0.5, so sparks leave upwards or level, never
            // down. With a duration of 1 and t = 0.5, a spark is 1.5 out along dir, 0.125 lower,
            // and half faded.
            const eng::Vec3 dir =
                eng::Vec3{Hash(k) - 0.5f, Hash(k + 1), Hash(k + 2) - 0.5f}.Normalized();
            p = origin + dir * (t * 3.f) + eng::Vec3{0, -0.5f * t * t, 0};
            color[3] = std::max(0.f, 1.f - t / std::max(effect.duration, 0.1f));
        }
        Instance inst;
        Mat4 m;
        // The columns are the camera's axes and the position. The quad faces -z, so giving it the
        // camera's forward as z turns its front to the lens and it survives back-face culling. The
        // last row is left as Mat4 starts it.
        m(0, 0) = right.x * sx, m(1, 0) = right.y * sx, m(2, 0) = right.z * sx;
        m(0, 1) = up.x * sy, m(1, 1) = up.y * sy, m(2, 1) = up.z * sy;
        m(0, 2) = fwd.x, m(1, 2) = fwd.y, m(2, 2) = fwd.z;
        m(0, 3) = p.x, m(1, 3) = p.y, m(2, 3) = p.z;
        SetMatrix(inst.model, m);
        std::memcpy(inst.color, color, sizeof color);
        inst.params[0] = 0, inst.params[1] = 0, inst.params[2] = 0, inst.params[3] = 1;
        list.push_back(inst);
    }
}

// Rebuilds batches, lamps and lights from the running components. Reads planes_ and shadowFocus_,
// so Draw must set both for this frame first.
void SceneRenderer::Gather(eng::Engine& engine, eng::Vec3 camPos, eng::Quat camRot) {
    for (auto& pass : batches_) {
        for (auto& list : pass) list.clear();
    }
    lamps_.clear();
    lights_ = Lights{};
    bool haveSun = false;
    const double time = engine.GetTime().gameTime;
    for (eng::Component* c : engine.AllComponents()) {
        if (!c->IsRunning()) continue;
        if (auto* mr = dynamic_cast<eng::MeshRenderer*>(c)) {
            // The sun's shadow map casts real shadows: the scene's blob shadows stay undrawn.
            if (mr->GetObject().Get<game::Shadow>()) continue;
            const eng::Transform& t = mr->GetObject().transform;
            eng::Vec3 pos;
            eng::Quat rot;
            eng::DrawPose(engine, mr->GetObject(), pos, rot);
            const eng::Material* shared = mr->SharedMaterial();
            eng::Color color = mr->color;
            if (shared) {
                color.r *= shared->color.r, color.g *= shared->color.g, color.b *= shared->color.b;
                color.a *= shared->color.a;
            }
            // The renderer's own offset wins when it is non-zero; otherwise the shared material's
            // applies.
            const eng::Vec2 offset =
                (mr->textureOffset.x != 0 || mr->textureOffset.y != 0 || !shared)
                    ? mr->textureOffset
                    : shared->textureOffset;
            const Shape shape = ShapeNamed(mr->shape.c_str());
            const bool blob = shared && shared->name == "Blob_Shadow";
            if (blob) continue;
            Instance inst;
            SetMatrix(inst.model, Model(pos, rot, t.LossyScale()));
            inst.color[0] = color.r, inst.color[1] = color.g, inst.color[2] = color.b;
            inst.color[3] = color.a;
            inst.params[0] = mr->GetFloat(kEmission);
            inst.params[1] = offset.x + offset.y;
            // A separate flag, because the sum alone can hide an offset: (0.5, -0.5) adds up to 0
            // but is still one.
            inst.params[2] = (offset.x != 0 || offset.y != 0) ? 1.f : 0.f;
            inst.params[3] = SurfaceKind(shared);
            const eng::Vec3 size = t.LossyScale();
            // Out of view and too far to throw a shadow into it: not drawn at all. Software
            // rasterisers shade every vertex they are given, seen or not.
            const float radius = BoundingRadius(shape, size);
            const bool seen = InFrustum(planes_, pos, radius);
            // The square shadow map's corners lie about 1.41 reaches from its centre, so 1.5 takes
            // them in; the radius adds meshes that only poke into it.
            const float reach = kShadowReach * 1.5f + radius;
            const bool inSunBox = (pos - shadowFocus_).SqrLength() < reach * reach;
            if (!seen && !inSunBox) continue;
            // Thin or wide low things, such as a 10 x 0.2 x 10 slab, receive shadows but are not
            // drawn into the map. A 2 x 0.2 x 2 slab still casts.
            const bool flat = size.y < 0.05f || (size.y < 0.35f && std::max(size.x, size.z) > 6);
            // Pass 0 is seen and casts a shadow, 1 is blended, 2 is seen without casting, and 3
            // casts from out of view. Blended things cast none, so unseen ones are dropped
            // outright.
            int pass = 0;
            if (color.a < 0.999f) {
                if (!seen) continue;
                pass = 1;
            } else if (!seen) {
                if (flat) continue;
                pass = 3;
            } else if (flat || !inSunBox) {
                pass = 2;
            }
            batches_[pass][static_cast<int>(shape)].push_back(inst);
        } else if (auto* light = dynamic_cast<eng::Light*>(c)) {
            if (!light->IsLit()) continue;
            if (light->directional) {
                // The first lit directional light found is the sun; later ones are ignored.
                if (haveSun) continue;
                haveSun = true;
                lights_.sunDirection = light->GetObject().transform.Forward();
                lights_.sun = {light->color.r * light->intensity, light->color.g * light->intensity,
                               light->color.b * light->intensity, 1};
            } else {
                Lamp lamp{light, {}, {}, 0};
                eng::Quat rot;
                eng::DrawPose(engine, light->GetObject(), lamp.position, rot);
                lamp.forward = rot * eng::Vec3::Forward();
                // Sorting is by squared distance, with spot lights moved far below the rest: a
                // headlight 100 units away gets 10000 - 1e9 and still goes before a lamp 2 units
                // away with key 4.
                lamp.key = (lamp.position - camPos).SqrLength() - (light->spotAngle > 0 ? 1e9f : 0);
                lamps_.push_back(lamp);
            }
        } else if (auto* fx = dynamic_cast<eng::ParticleEffect*>(c)) {
            if (fx->IsPlaying()) AddSprites(*fx, time, camPos, camRot);
        }
    }
    // A black sun makes DrawShadows skip the depth map.
    if (!haveSun) lights_.sun = {0, 0, 0, 1};
    // Spot lights (headlights) first, then the lamps nearest the camera light the scene.
    const std::size_t n = std::min<std::size_t>(lamps_.size(), kMaxPointLights);
    std::partial_sort(lamps_.begin(), lamps_.begin() + static_cast<std::ptrdiff_t>(n), lamps_.end(),
                      [](const Lamp& a, const Lamp& b) { return a.key < b.key; });
    lights_.points = static_cast<int>(n);
    for (std::size_t i = 0; i < n; ++i) {
        const eng::Light& l = *lamps_[i].light;
        const eng::Vec3 p = lamps_[i].position, f = lamps_[i].forward;
        lights_.pointPos[i * 3] = p.x, lights_.pointPos[i * 3 + 1] = p.y,
                             lights_.pointPos[i * 3 + 2] = p.z;
        lights_.pointColor[i * 3] = l.color.r * l.intensity;
        lights_.pointColor[i * 3 + 1] = l.color.g * l.intensity;
        lights_.pointColor[i * 3 + 2] = l.color.b * l.intensity;
        lights_.pointDir[i * 4] = f.x, lights_.pointDir[i * 4 + 1] = f.y;
        lights_.pointDir[i * 4 + 2] = f.z;
        // The fourth number is the cosine of the cone's half angle, so 60 degrees gives cos 30 =
        // 0.87. Lamps without a cone get -2, which lies below any cosine and so cannot be mistaken
        // for one.
        lights_.pointDir[i * 4 + 3] =
            l.spotAngle > 0 ? std::cos(l.spotAngle * 0.5f * eng::kDegToRad) : -2.f;
        lights_.pointRange[i] = std::max(l.range, 0.1f);
    }
}

void SceneRenderer::DrawSky(eng::Engine& engine, eng::Quat camRot, float fov, float aspect,
                            FrameStats& stats) {
    const SkyLook look = SkyFor(engine.Get<eng::RenderSettings>());
    // Right and up are scaled to the edges of the view, so right * x + up * y + forward, with x
    // and y from -1 to 1, is the ray through that point of the screen. At fov 60, ty is 0.58.
    const float ty = std::tan(fov * eng::kDegToRad * 0.5f);
    const eng::Vec3 r = camRot * eng::Vec3::Right() * (ty * aspect);
    const eng::Vec3 u = camRot * eng::Vec3::Up() * ty;
    const eng::Vec3 f = camRot * eng::Vec3::Forward();
    const float basis[9] = {r.x, r.y, r.z, u.x, u.y, u.z, f.x, f.y, f.z};
    sky_.Use();
    glUniformMatrix3fv(uSkyBasis_, 1, GL_FALSE, basis);
    glUniform3f(uSkyZenith_, look.zenith.r, look.zenith.g, look.zenith.b);
    glUniform3f(uSkyHorizon_, look.horizon.r, look.horizon.g, look.horizon.b);
    glUniform3f(uSkyGround_, look.ground.r, look.ground.g, look.ground.b);
    glEnable(GL_DEPTH_TEST);
    // Depth was cleared to the far value, so LEQUAL lets a sky at exactly that depth through where
    // no mesh was drawn; GL_LESS would refuse it. This function leaves LEQUAL, depth writes off
    // and its own program behind, and Draw sets what it needs afterwards.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_CULL_FACE);
    ++stats.drawCalls;
}

void SceneRenderer::Upload(FrameStats& stats) {
    upload_.clear();
    // Pass by pass, shape by shape: DrawShadows and DrawPass count their offsets in this order, so
    // all three must change together.
    for (const auto& pass : batches_) {
        for (const auto& list : pass) upload_.insert(upload_.end(), list.begin(), list.end());
    }
    stats.instances = static_cast<int>(upload_.size());
    if (upload_.empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const std::size_t bytes = upload_.size() * sizeof(Instance);
    // Grows to at least double and does not shrink, so a slowly filling scene seldom needs a
    // larger buffer: from 1000 bytes, a need of 1100 gives 2000 and a need of 5000 gives 5000.
    if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    // Orphan the old storage so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), upload_.data());
}

// Expects vao_ bound and BindInstances called for this batch. The range's start becomes a byte
// offset; the indices already count from the start of the shared vertex buffer, so no base vertex
// is added.
void SceneRenderer::DrawShape(int shape, int instances) const {
    glDrawElementsInstanced(GL_TRIANGLES, ranges_[shape].count, GL_UNSIGNED_SHORT,
                            reinterpret_cast<void*>(static_cast<std::size_t>(ranges_[shape].first) *
                                                    sizeof(unsigned short)),
                            instances);
}

// Points the instance attributes at the batch starting at instance first, since the plain
// instanced draw call has no base instance. The pointers refer to the bound array buffer, so vao_
// and instanceVbo_ must be bound.
void SceneRenderer::BindInstances(std::size_t first) {
    const std::size_t base = first * sizeof(Instance);
    for (GLuint col = 0; col < 4; ++col) {
        glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + col * 4 * sizeof(float)));
    }
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + offsetof(Instance, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + offsetof(Instance, params)));
}

void SceneRenderer::DrawShadows(eng::Engine& engine, eng::Vec3 camPos, eng::Quat camRot,
                                FrameStats& stats) {
    (void)engine;
    shadows_ = lights_.sun.r + lights_.sun.g + lights_.sun.b > 0.05f;
    if (!shadows_) return;
    // The sun's box is centred a little ahead of the camera, on the ground, and snapped to
    // whole texels so shadow edges do not crawl as the camera moves.
    const eng::Vec3 sun = lights_.sunDirection.Normalized();
    (void)camPos, (void)camRot;
    // Uses the focus Draw computed, so the box agrees with the one Gather selected casters for.
    eng::Vec3 focus = shadowFocus_;
    // An up vector parallel to the view direction gives no rotation, so a sun within about 8
    // degrees of vertical uses forward as its up.
    const eng::Quat rot = eng::Quat::LookRotation(
        sun, std::abs(sun.y) > 0.99f ? eng::Vec3::Forward() : eng::Vec3::Up());
    const eng::Vec3 right = rot * eng::Vec3::Right(), up = rot * eng::Vec3::Up();
    const float texel = 2 * kShadowReach / kShadowSize;
    // Rounds down to the texel grid in the light's own axes: with a texel of 0.1, 3.27 becomes
    // 3.2. The focus shifts by less than a texel along each axis and keeps its depth.
    const float fr = std::floor(eng::Dot(focus, right) / texel) * texel;
    const float fu = std::floor(eng::Dot(focus, up) / texel) * texel;
    focus = focus + right * (fr - eng::Dot(focus, right)) + up * (fu - eng::Dot(focus, up));
    // The light's eye sits 200 back from the focus and sees 400 deep, so casters up to about 200
    // towards the sun are caught.
    lightViewProj_ = Ortho(kShadowReach, kShadowReach, 0.5f, 400) * View(focus - sun * 200, rot);

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    // Both sides of a face write depth, so one-sided shapes cast whichever way they face the sun.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the sun, more on steep slopes, so that lit
    // surfaces do not shadow themselves through rounding.
    glPolygonOffset(1.5f, 2.f);
    shadow_.Use();
    glUniformMatrix4fv(uShadowLightViewProj_, 1, GL_FALSE, lightViewProj_.m);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Casters in view (pass 0) and those only the sun sees (pass 3), as uploaded.
    std::size_t first = 0;
    for (int pass = 0; pass < 4; ++pass) {
        for (int s = 0; s < kShapes; ++s) {
            const auto& list = batches_[pass][s];
            if (list.empty()) continue;
            if (pass == 0 || pass == 3) {
                BindInstances(first);
                DrawShape(s, static_cast<GLsizei>(list.size()));
                ++stats.drawCalls;
            }
            // Counted for skipped passes too, or pass 3 would read the instances of passes 1 and
            // 2.
            first += list.size();
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::DrawPass(int pass, FrameStats& stats) {
    // Instances of earlier batches come first in the upload.
    std::size_t first = 0;
    // If passes 0 and 1 hold 5 and 3 instances, pass 2 starts at instance 8.
    for (int p = 0; p < pass; ++p) {
        for (const auto& list : batches_[p]) first += list.size();
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (int s = 0; s < kShapes; ++s) {
        const auto& list = batches_[pass][s];
        if (list.empty()) continue;
        BindInstances(first);
        DrawShape(s, static_cast<GLsizei>(list.size()));
        ++stats.drawCalls;
        first += list.size();
    }
}

void SceneRenderer::Draw(eng::Engine& engine, int width, int height, FrameStats& stats) {
    stats = {};
    // The camera that wins the screen.
    // On equal depth the camera further down the hierarchy is drawn later and wins: a rig's
    // lens over the rig that carries it.
    const eng::Camera* camera = nullptr;
    int cameraLevel = 0;
    for (eng::Component* c : engine.AllComponents()) {
        auto* cam = dynamic_cast<eng::Camera*>(c);
        if (!cam || !cam->IsRunning() || FollowsHiddenBus(*cam)) continue;
        int level = 0;
        for (const eng::SceneObject* o = cam->GetObject().Parent(); o; o = o->Parent()) ++level;
        // With equal depth and level, the camera met later wins.
        if (!camera || cam->depth > camera->depth ||
            (cam->depth == camera->depth && level >= cameraLevel)) {
            camera = cam;
            cameraLevel = level;
        }
    }
    // The view used when no camera qualifies.
    eng::Vec3 camPos{0, 3, -10};
    eng::Quat camRot = eng::Quat::Identity();
    float fov = 60, nearClip = 0.3f, farClip = 1000;
    if (camera) {
        CameraPose(engine, *camera, camPos, camRot);
        fov = camera->fieldOfView, nearClip = camera->nearClip, farClip = camera->farClip;
    }
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1;
    // The clamps keep the projection valid: near stays above zero and far lies at least 1 beyond
    // the camera's near value.
    viewProjection_ =
        Perspective(fov, aspect, std::max(nearClip, 0.01f), std::max(farClip, nearClip + 1)) *
        View(camPos, camRot);

    FrustumPlanes(viewProjection_, planes_);
    // The sun's box is centred a little ahead of the camera, on the ground.
    const eng::Vec3 ahead = camRot * eng::Vec3::Forward();
    // The forward vector is flattened but not normalised, so the shift shrinks as the camera tilts
    // down and is zero when it looks straight down.
    shadowFocus_ = camPos + eng::Vec3{ahead.x, 0, ahead.z} * (kShadowReach * 0.45f);
    shadowFocus_.y = 0;
    // The order matters: Gather fills the batches, Upload puts them in the buffer, and DrawShadows
    // draws from it and sets the matrix and flag the mesh shader reads below.
    Gather(engine, camPos, camRot);
    Upload(stats);
    DrawShadows(engine, camPos, camRot, stats);
    // Comes after DrawShadows, which leaves the viewport at the shadow map's size.
    glViewport(0, 0, width, height);
    glClear(GL_DEPTH_BUFFER_BIT);

    const eng::RenderSettings& rs = engine.Get<eng::RenderSettings>();
    // Without lamps in reach the shader that has no lamp loop: far cheaper per pixel.
    const MeshShading& sh = lights_.points > 0 ? lit_ : plain_;
    sh.program.Use();
    glUniformMatrix4fv(sh.viewProj, 1, GL_FALSE, viewProjection_.m);
    const eng::Vec3 sd = lights_.sunDirection.Normalized();
    glUniform3f(sh.sunDir, sd.x, sd.y, sd.z);
    glUniform3f(sh.sun, lights_.sun.r, lights_.sun.g, lights_.sun.b);
    glUniform3f(sh.ambient, rs.ambientLight.r * rs.ambientIntensity,
                rs.ambientLight.g * rs.ambientIntensity, rs.ambientLight.b * rs.ambientIntensity);
    glUniform3f(sh.camera, camPos.x, camPos.y, camPos.z);
    // Mode 0 stands for no fog, whatever mode the settings hold.
    glUniform1i(sh.fog, rs.fog ? rs.fogMode : 0);
    glUniform3f(sh.fogColor, rs.fogColor.r, rs.fogColor.g, rs.fogColor.b);
    glUniform4f(sh.fogParams, rs.fogStart, rs.fogEnd, rs.fogDensity, 0);
    if (lights_.points > 0) {
        glUniform1i(sh.pointCount, lights_.points);
        glUniform3fv(sh.pointPos, lights_.points, lights_.pointPos);
        glUniform3fv(sh.pointColor, lights_.points, lights_.pointColor);
        glUniform4fv(sh.pointDir, lights_.points, lights_.pointDir);
        glUniform1fv(sh.pointRange, lights_.points, lights_.pointRange);
    }
    glUniformMatrix4fv(sh.lightViewProj, 1, GL_FALSE, lightViewProj_.m);
    glUniform1i(sh.shadows, shadows_ ? 1 : 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glUniform1i(sh.shadowMap, 1);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D_ARRAY, surfaceTex_);
    glUniform1i(sh.surface, 2);
    // Unit 0 is made active again so that later texture binds do not replace the shadow map or the
    // surface array.
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The meshes wind outward-counter-clockwise in a right-handed sense; seen through the
    // engine's left-handed camera that is clockwise on screen.
    glFrontFace(GL_CW);
    // Passes 0 and 2 are together all the opaque meshes in view; pass 3 was for the shadow map
    // only.
    DrawPass(0, stats);
    DrawPass(2, stats);
    // The sky fills what the opaque pass left; the blended things go over it.
    DrawSky(engine, camRot, fov, aspect, stats);
    // DrawSky bound its own program. The uniforms set above are kept by the mesh program and need
    // no second upload.
    sh.program.Use();
    glDepthFunc(GL_LESS);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended things are still tested against the opaque depth but write none, so they cannot cut
    // holes in one another.
    glDepthMask(GL_FALSE);
    DrawPass(1, stats);
    glDisable(GL_BLEND);
    // glClear obeys the depth mask, and the next frame clears the shadow map before setting the
    // mask itself, so writes must be on again here.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

}  // namespace gfx
