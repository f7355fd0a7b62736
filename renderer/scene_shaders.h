#pragma once
// GLSL of the scene pass: instanced primitives and the sky gradient.

namespace gfx::shaders {

inline constexpr const char* kMeshVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iParams;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(m) * aNormal;
    vUv = aUv;
    vColor = iColor;
    vParams = iParams;
    gl_Position = uViewProj * w;
}
)";

inline constexpr const char* kMeshFragment = R"(in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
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
out vec4 fragColor;
void main() {
    vec4 base = vColor;
    float kind = vParams.w;
    if (kind > 1.5) {
        vec2 d = (vUv - 0.5) * 2.0;
        base.a *= 1.0 - smoothstep(0.25, 1.0, dot(d, d));
    }
    if (vParams.z > 0.5) {
        float s = fract((vUv.y + vParams.y) * 8.0);
        base.rgb *= s < 0.5 ? 0.78 : 1.04;
    }
    vec3 color = base.rgb;
    if (kind < 0.5 || kind > 1.5) {
        vec3 n = normalize(vNormal);
        vec3 light = uAmbient + uSun * max(dot(n, -uSunDir), 0.0);
        for (int i = 0; i < uPointCount; ++i) {
            vec3 l = uPointPos[i] - vWorld;
            float d = length(l);
            float att = clamp(1.0 - d / 20.0, 0.0, 1.0);
            light += uPointColor[i] * att * att * (0.35 + 0.65 * max(dot(n, l / max(d, 0.001)), 0.0));
        }
        // Glow reads as warm light (lit windows, lamps), not as a white-out.
        color = base.rgb * light + base.rgb * vec3(1.0, 0.88, 0.66) * (0.6 * vParams.x);
    }
    if (uFog > 0) {
        float dist = length(vWorld - uCamera);
        float f = 1.0;
        if (uFog == 1) f = clamp((uFogParams.y - dist) / max(uFogParams.y - uFogParams.x, 0.001), 0.0, 1.0);
        else if (uFog == 2) f = exp(-uFogParams.z * dist);
        else f = exp(-pow(uFogParams.z * dist, 2.0));
        color = mix(uFogColor, color, f);
    }
    fragColor = vec4(color, base.a);
}
)";

inline constexpr const char* kSkyVertex = R"(out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    // On the far plane: drawn after the scene, only the pixels nothing covers are shaded.
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(in vec2 vNdc;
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
