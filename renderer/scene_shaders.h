#pragma once
// GLSL of the scene pass: instanced primitives, their shadow depth pass and the sky gradient.
// No version line: the shader loader prepends the desktop's or WebGL2's, and the sources keep
// to what GLSL 3.30 and GLSL ES 3.00 share.
//
// An instance's params: x glow, y stripe offset, z stripes on, w kind: 0 lit, 1 unlit sprite,
// 2 blob shadow, 3 facade (brick and a window grid), 4 asphalt, 5 grass and foliage, 6 paving.
// Colours are sRGB: shading decodes them, lights in linear light, and encodes the result.

namespace gfx::shaders {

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
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
out vec4 vShadow;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    vWorld = w.xyz;
    // The inverse-transpose of rotation × scale, for long boxes: divide by the squared scale.
    vec3 s2 = vec3(dot(iM0.xyz, iM0.xyz), dot(iM1.xyz, iM1.xyz), dot(iM2.xyz, iM2.xyz));
    vNormal = mat3(m) * (aNormal / max(s2, vec3(1e-8)));
    vUv = aUv;
    vColor = iColor;
    vParams = iParams;
    vShadow = uLightViewProj * w;
    gl_Position = uViewProj * w;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
in vec4 vShadow;
uniform vec3 uSunDir;
uniform vec3 uSun;
uniform vec3 uAmbient;
uniform vec3 uCamera;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec4 uFogParams;
uniform int uPointCount;
uniform vec3 uPointPos[8];
uniform vec3 uPointColor[8];
uniform vec4 uPointDir[8];
uniform float uPointRange[8];
uniform int uShadows;
uniform highp sampler2DShadow uShadowMap;
uniform highp sampler2DArray uSurface;
out vec4 fragColor;

vec3 Decode(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }

float Sunlit(vec3 n) {
    if (uShadows == 0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.0015 + 0.002 * (1.0 - max(dot(n, -uSunDir), 0.0));
    vec2 texel = vec2(1.0 / 2048.0);
    float s = 0.0;
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * texel, p.z - bias));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * texel, p.z - bias));
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * texel, p.z - bias));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * texel, p.z - bias));
    return s * 0.25;
}

// World-space surface coordinates: the ground's x-z, a wall's run and height.
vec2 SurfaceUv(vec3 n) {
    if (abs(n.y) > 0.7) return vWorld.xz;
    vec2 t = abs(n.x) > abs(n.z) ? vec2(vWorld.z, vWorld.y) : vec2(vWorld.x, vWorld.y);
    return t;
}

void main() {
    vec4 base = vColor;
    float kind = vParams.w;
    if (kind > 1.5 && kind < 2.5) {
        vec2 d = (vUv - 0.5) * 2.0;
        base.a *= 1.0 - smoothstep(0.25, 1.0, dot(d, d));
    }
    if (vParams.z > 0.5) {
        float s = fract((vUv.y + vParams.y) * 8.0);
        base.rgb *= s < 0.5 ? 0.78 : 1.04;
    }
    vec3 n = normalize(vNormal);
    float glow = vParams.x;
    float window = 0.0;
    if (kind > 2.5) {
        vec2 uv = SurfaceUv(n);
        if (kind < 3.5) {
            // Facade: brick between a grid of windows on the walls; roofs stay plain.
            float b = texture(uSurface, vec3(uv / 3.0, 2.0)).r;
            base.rgb *= 0.75 + 0.5 * b;
            if (abs(n.y) < 0.5) {
                vec2 cell = fract(vec2(uv.x / 3.0, (uv.y - 0.8) / 3.2));
                window = step(0.22, cell.x) * step(cell.x, 0.78) * step(0.3, cell.y) *
                         step(cell.y, 0.8) * step(1.2, uv.y);
                vec3 glass = mix(vec3(0.16, 0.22, 0.30), vec3(0.45, 0.55, 0.65), cell.y);
                base.rgb = mix(base.rgb, glass, window);
            }
            glow *= window;
        } else {
            float layer = kind < 4.5 ? 0.0 : (kind < 5.5 ? 1.0 : 3.0);
            float t = texture(uSurface, vec3(uv / 4.0, layer)).r;
            base.rgb *= 0.7 + 0.6 * t;
        }
    }
    vec3 albedo = Decode(base.rgb);
    vec3 color = albedo;
    if (kind < 0.5 || kind > 1.5) {
        vec3 light = Decode(uAmbient) + Decode(uSun) * max(dot(n, -uSunDir), 0.0) * Sunlit(n);
        for (int i = 0; i < 8; ++i) {
            if (i >= uPointCount) break;
            vec3 l = uPointPos[i] - vWorld;
            float d = length(l);
            vec3 dir = l / max(d, 0.001);
            float att = clamp(1.0 - d / uPointRange[i], 0.0, 1.0);
            float cone = 1.0;
            if (uPointDir[i].w > -1.5) {
                float c = dot(-dir, uPointDir[i].xyz);
                cone = smoothstep(uPointDir[i].w, uPointDir[i].w + 0.12, c);
            }
            light += Decode(uPointColor[i]) * att * att * cone * (0.35 + 0.65 * max(dot(n, dir), 0.0));
        }
        // Glow reads as warm light (lit windows, lamps), not as a white-out.
        color = albedo * light + albedo * vec3(1.0, 0.8, 0.5) * (0.5 * glow) +
                vec3(1.0, 0.85, 0.55) * 0.35 * glow * window;
        // Wet glass and windows catch a little of the sky.
        if (window > 0.5) {
            vec3 v = normalize(uCamera - vWorld);
            color += Decode(uAmbient) * 0.15 * pow(1.0 - max(dot(n, v), 0.0), 3.0);
        }
    }
    if (uFog > 0) {
        float dist = length(vWorld - uCamera);
        float f = 1.0;
        if (uFog == 1) f = clamp((uFogParams.y - dist) / max(uFogParams.y - uFogParams.x, 0.001), 0.0, 1.0);
        else if (uFog == 2) f = exp(-uFogParams.z * dist);
        else f = exp(-pow(uFogParams.z * dist, 2.0));
        color = mix(Decode(uFogColor), color, f);
    }
    fragColor = vec4(pow(color, vec3(1.0 / 2.2)), base.a);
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

inline constexpr const char* kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

inline constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    // On the far plane: drawn after the scene, only the pixels nothing covers are shaded.
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat3 uSkyBasis;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(uSkyBasis * vec3(vNdc, 1.0));
    vec3 c = dir.y >= 0.0 ? mix(uHorizon, uZenith, pow(clamp(dir.y, 0.0, 1.0), 0.55))
                          : mix(uHorizon, uGround, clamp(-dir.y * 6.0, 0.0, 1.0));
    fragColor = vec4(c, 1.0);
}
)";

}  // namespace gfx::shaders
