/*
 * Shades the scene in three program pairs: instanced meshes, the sun's depth and the sky. The mesh
 * vertex stage works out ambient, sunlight and fog once per vertex; the fragment stage adds
 * shadow, surface grain and, when LAMPS is defined, the lamp loop. Both instanced vertex shaders
 * take position at location 0 and the model matrix at 3 to 6, so one buffer layout serves both.
 * They also need the same uLightViewProj, or the shadow lookup would read the wrong depth. Names
 * passed between the stages of a pair must match, since linking joins them by name.
 */
#pragma once
// GLSL of the scene pass: instanced primitives, their shadow depth pass and the sky gradient.
// No version line: the shader loader prepends the desktop's or WebGL2's, and the sources keep
// to what GLSL 3.30 and GLSL ES 3.00 share.
//
// An instance's params: x glow, y stripe offset, z stripes on, w kind: 0 lit, 1 unlit sprite,
// 3 facade (brick and a window grid), 4 asphalt, 5 grass and foliage, 6 paving. Fog is reckoned
// per vertex: exact for linear fog, close for the exponential ones on these meshes.
// Colours are sRGB: shading decodes them, lights in linear light, and encodes the result.

namespace gfx::shaders {

// The four iM vectors are the columns of the model matrix. Dividing the normal by squared scale
// before multiplying by the matrix leaves one division by scale: with x stretched 10 times, the
// normal (1, 1, 0) becomes (0.1, 1, 0) before normalising. Linear fog reads start and end from
// uFogParams x and y: with 20 and 100, a depth of 60 keeps (100 - 60) / 80 = 0.5 of the colour.
// The exponential modes use z as density, and mode 0 keeps everything. vSun.w stays signed so that
// the fragment stage can skip the shadow lookup on faces turned away.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iParams;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uCamera;
uniform int uFog;
uniform vec4 uFogParams;
uniform vec3 uSunDir;
uniform vec3 uSun;
uniform vec3 uAmbient;
out vec4 vWorld;  // w: the mesh's v coordinate (stripes)
out vec3 vNormal;
flat out vec4 vColor;
flat out vec4 vParams;
out vec4 vShadow;
out vec4 vAmbient;  // linear light from the sky; w: how much of the colour the fog leaves
out vec4 vSun;      // linear sunlight on the surface; w: how squarely it faces the sun
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    vWorld = vec4(w.xyz, aUv.y);
    // The inverse-transpose of rotation × scale, for long boxes: divide by the squared scale.
    vec3 s2 = vec3(dot(iM0.xyz, iM0.xyz), dot(iM1.xyz, iM1.xyz), dot(iM2.xyz, iM2.xyz));
    vNormal = normalize(mat3(m) * (aNormal / max(s2, vec3(1e-8))));
    // The meshes are low-poly and mostly flat-faced: the sun's diffuse term per vertex is
    // exact on flat faces and costs the software rasteriser nothing per pixel.
    float facing = dot(vNormal, -uSunDir);
    vAmbient.rgb = uAmbient * uAmbient;
    vSun = vec4(uSun * uSun * max(facing, 0.0), facing);
    vColor = iColor;
    vParams = iParams;
    vShadow = uLightViewProj * w;
    gl_Position = uViewProj * w;
    // Fog by clip depth, which interpolates exactly across long ground quads.
    float dist = gl_Position.w;
    float fog = 1.0;
    if (uFog == 1) fog = clamp((uFogParams.y - dist) / max(uFogParams.y - uFogParams.x, 0.001), 0.0, 1.0);
    else if (uFog == 2) fog = exp(-uFogParams.z * dist);
    else if (uFog == 3) fog = exp(-pow(uFogParams.z * dist, 2.0));
    vAmbient.w = fog;
}
)";

// Kinds are floats, so the tests sit halfway between the whole numbers: 3 picks layer 2, 4 layer
// 0, 5 layer 1 and 6 layer 3. Sprites return before any lighting. On a facade, a wall point at
// height 2.4 has cell.y = (2.4 - 0.8) / 3.2 = 0.5, inside the window band of 0.3 to 0.8. A spot's
// w is a cosine, which cannot go below -1, so -2 can mark a lamp that shines all round. At half
// its range a lamp keeps (1 - 0.25) squared, about 0.56. uPointCount must not exceed the arrays'
// 4.
inline constexpr const char* kMeshFragment = R"(
in vec4 vWorld;
in vec3 vNormal;
flat in vec4 vColor;
flat in vec4 vParams;
in vec4 vShadow;
in vec4 vAmbient;
in vec4 vSun;
uniform vec3 uCamera;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec4 uFogParams;
#ifdef LAMPS
uniform int uPointCount;
uniform vec3 uPointPos[4];
uniform vec3 uPointColor[4];
uniform vec4 uPointDir[4];
uniform float uPointRange[4];
#endif
uniform int uShadows;
uniform highp sampler2DShadow uShadowMap;
uniform highp sampler2DArray uSurface;
out vec4 fragColor;

// sRGB to linear and back, squared: close to the 2.2 curve and far cheaper on a software
// rasteriser than pow().
vec3 Decode(vec3 c) { return c * c; }

float Sunlit(float facing) {
    if (uShadows == 0 || facing <= 0.0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    // The lookup compares and filters the four nearest texels in one go.
    return texture(uShadowMap, vec3(p.xy, p.z - 0.0015 - 0.002 * (1.0 - facing)));
}

void main() {
    vec4 base = vColor;
    float kind = vParams.w;
    if (vParams.z > 0.5) {
        float s = fract((vWorld.w + vParams.y) * 8.0);
        base.rgb *= s < 0.5 ? 0.78 : 1.04;
    }
    if (kind > 0.5 && kind < 1.5) {  // sprites: unlit
        vec3 c = Decode(base.rgb);
        if (uFog > 0) c = mix(Decode(uFogColor), c, vAmbient.w);
        fragColor = vec4(sqrt(c), base.a);
        return;
    }
    vec3 n = vNormal;
    float glow = vParams.x;
    float window = 0.0;
    if (kind > 2.5) {
        // World-space surface coordinates: the ground's x-z, a wall's run and height.
        vec2 uv = abs(n.y) > 0.7 ? vWorld.xz : (abs(n.x) > abs(n.z) ? vWorld.zy : vWorld.xy);
        // One lookup for every kind: a software rasteriser runs both sides of a branch.
        bool facade = kind < 3.5;
        float layer = facade ? 2.0 : (kind < 4.5 ? 0.0 : (kind < 5.5 ? 1.0 : 3.0));
        float grain = texture(uSurface, vec3(uv * (facade ? 1.0 / 3.0 : 0.25), layer)).r;
        base.rgb *= facade ? 0.75 + 0.5 * grain : 0.7 + 0.6 * grain;
        if (facade) {
            // Facade: brick between a grid of windows on the walls; roofs stay plain.
            if (abs(n.y) < 0.5) {
                vec2 cell = fract(vec2(uv.x / 3.0, (uv.y - 0.8) / 3.2));
                window = step(0.22, cell.x) * step(cell.x, 0.78) * step(0.3, cell.y) *
                         step(cell.y, 0.8) * step(1.2, uv.y);
                vec3 glass = mix(vec3(0.16, 0.22, 0.30), vec3(0.45, 0.55, 0.65), cell.y);
                base.rgb = mix(base.rgb, glass, window);
                // At night some rooms are lit and some are not.
                vec2 room = floor(vec2(uv.x / 3.0, (uv.y - 0.8) / 3.2));
                glow *= window * step(0.4, fract((room.x * 0.618 + room.y * 0.383) * 7.13));
            } else {
                glow = 0.0;
            }
        }
    }
    vec3 albedo = Decode(base.rgb);
    vec3 light = vAmbient.rgb + vSun.rgb * Sunlit(vSun.w);
#ifdef LAMPS
    for (int i = 0; i < uPointCount; ++i) {
        vec3 l = uPointPos[i] - vWorld.xyz;
        float d2 = dot(l, l);
        vec3 dir = l * inversesqrt(max(d2, 1e-6));
        float att = max(1.0 - d2 / (uPointRange[i] * uPointRange[i]), 0.0);
        float cone = uPointDir[i].w < -1.5 ? 1.0
                                           : clamp((dot(-dir, uPointDir[i].xyz) - uPointDir[i].w) * 8.0, 0.0, 1.0);
        light += Decode(uPointColor[i]) * (att * att * cone * (0.35 + 0.65 * max(dot(n, dir), 0.0)));
    }
#endif
    // Glow reads as warm light (lit windows, lamps), not as a white-out.
    vec3 color = albedo * light + albedo * vec3(1.0, 0.8, 0.5) * (0.5 * glow) +
                 vec3(1.0, 0.85, 0.55) * (0.35 * glow * window);
    if (uFog > 0) color = mix(Decode(uFogColor), color, vAmbient.w);
    fragColor = vec4(sqrt(color), base.a);
}
)";

// The sun's depth pass: the same instances, only their depth.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * (mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0));
}
)";

// The colour is a constant because the pass is about depth, which comes from the rasterised
// position. Nothing is discarded and alpha is not looked at, so each shape drawn here casts a
// solid shadow.
inline constexpr const char* kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Needs no vertex buffer: gl_VertexID 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), one triangle
// that covers the whole screen without a diagonal seam. Draw exactly three vertices. With z equal
// to w the depth comes out as 1.0, the same as a depth buffer cleared to 1, so the depth test has
// to accept equal values.
inline constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    // On the far plane: drawn after the scene, only the pixels nothing covers are shaded.
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// uSkyBasis turns a screen position into a world ray, so it must carry the field of view and
// aspect as well as the rotation. Only the ray's normalised height picks the colour: y = 0.25 is
// halfway from horizon to zenith, and the ground colour is full from y = -1/6 down. Colours are
// mixed as given, without decoding; a fully fogged mesh also ends up at the plain fog colour, so
// the two meet when the horizon is set to it.
inline constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat3 uSkyBasis;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    vec3 d = uSkyBasis * vec3(vNdc, 1.0);
    float y = d.y * inversesqrt(dot(d, d));
    // sqrt is near the gradient's 0.55 power and far cheaper than pow() per pixel.
    vec3 c = y >= 0.0 ? mix(uHorizon, uZenith, sqrt(min(y, 1.0)))
                      : mix(uHorizon, uGround, clamp(-y * 6.0, 0.0, 1.0));
    fragColor = vec4(c, 1.0);
}
)";

}  // namespace gfx::shaders
