/*
 * GLSL text for four passes, each a vertex and fragment pair joined by matching out and in names,
 * so both halves of a pair must change together. The vertex stages hand on world positions, from
 * which the lit and water fragments work out view direction, lighting and the same linear distance
 * fog. In those two uLightDir points the way the light travels and is negated before use, whereas
 * the sky's uSunDir points towards the sun. The sky is placed at depth 0.9999, just inside the far
 * plane.
 */
#pragma once
// The GLSL sources of the renderer's scene passes: lit meshes (with the
// CUTOUT variant that honours the clip plane and clear texels, and the
// INSTANCED one that reads its matrices per instance), the sky, the
// water and particles. Sources carry no #version line (Shader adds it).
namespace engine::detail {

// Both variants end up with a local model and normalMat, so the code after the #endif is shared. A
// matrix attribute takes one location a column, hence 3 to 6 and 7 to 9. The separate normal
// matrix keeps normals perpendicular under uneven scaling.
inline constexpr const char* kLitVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
#ifdef INSTANCED
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec3 aNormalMat0;
layout(location = 8) in vec3 aNormalMat1;
layout(location = 9) in vec3 aNormalMat2;
#else
uniform mat4 uModel;
uniform mat3 uNormalMat;
#endif
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
#ifdef INSTANCED
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    mat3 normalMat = mat3(aNormalMat0, aNormalMat1, aNormalMat2);
#else
    mat4 model = uModel;
    mat3 normalMat = uNormalMat;
#endif
    vec4 w = model * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = normalMat * aNormal;
    vUv = aUv;
    gl_Position = uViewProj * w;
}
)";

// The normal is flipped towards the camera, so both sides of a thin surface are lit. Emission
// blends from the lit colour to the plain one: at 1 lighting has no effect, but fog still does.
// With fog from 50 to 150 m, a point at 100 m is half fogged; the 0.001 floor avoids dividing by
// zero when start equals end. In the CUTOUT variant discarded pixels write no depth, so clear
// texels don't hide what lies behind them.
inline constexpr const char* kLitFs = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uHasTex;
uniform vec2 uTexOffset;
uniform float uEmission;
uniform float uSpecular;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamPos;
uniform vec3 uFogColor;
uniform vec3 uFog;      // start, end, on
uniform vec4 uClip;     // keep where dot(plane, p) >= 0
out vec4 fragColor;
void main() {
#ifdef CUTOUT
    if (dot(uClip, vec4(vWorld, 1.0)) < 0.0) discard;
#endif
    vec4 base = uColor;
    if (uHasTex == 1) base *= texture(uTex, vUv + uTexOffset);
#ifdef CUTOUT
    if (base.a < 0.02) discard;
#endif
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCamPos - vWorld);
    if (dot(n, v) < 0.0) n = -n;
    float ndl = max(dot(n, -uLightDir), 0.0);
    vec3 h = normalize(v - uLightDir);
    float s1 = max(dot(n, h), 0.0), s2 = s1 * s1, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8;
    float highlight = s16 * s16 * uSpecular;  // the 32nd power, by squaring
    vec3 lit = base.rgb * (uAmbient + uLightColor * ndl) + uLightColor * highlight;
    vec3 c = mix(lit, base.rgb, uEmission);
    float d = length(vWorld - uCamPos);
    float f = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0) * uFog.z;
    fragColor = vec4(mix(c, uFogColor, f), base.a);
}
)";

// The view ray of a screen point is linear in the point: worked out at the
// corners of the screen triangle and interpolated, not per pixel.
inline constexpr const char* kSkyVs = R"(
layout(location = 0) in vec2 aPos;
uniform mat4 uInvViewProj;
out vec3 vRay;
void main() {
    vec4 a = uInvViewProj * vec4(aPos, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(aPos, 1.0, 1.0);
    vRay = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(aPos, 0.9999, 1.0);
}
)";
// The ray is normalized here because interpolation leaves its length uneven. The zenith colour is
// reached at dir.y = 1 / 2.2, about 27 degrees up, and below the horizon the clamp holds the
// horizon colour. The 600th power (512 + 64 + 16 + 8) draws the small disc, the 12th the wide glow
// round it.
inline constexpr const char* kSkyFs = R"(
in vec3 vRay;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uSunDir;   // towards the sun
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vRay);
    float t = clamp(dir.y * 2.2, 0.0, 1.0);
    vec3 c = mix(uHorizon, uZenith, sqrt(t));
    float s = max(dot(dir, uSunDir), 0.0);
    // The 600th and 12th powers, by squaring.
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s64 = s16 * s16 * s16 * s16;
    float s512 = s64 * s64 * s64 * s64 * s64 * s64 * s64 * s64;
    c += uSunColor * (s512 * s64 * s16 * s8 * 1.5 + s8 * s4 * 0.15);
    fragColor = vec4(c, 1.0);
}
)";

// Phases use world positions, so the waves stay in place when the grid's centre moves. The slope
// is the exact derivative of the summed sines (amplitude times frequency times cosine, along the
// direction), so a change to the height formula needs the same change there. Both are scaled by
// uHeight: at 0 the wave train is flat in shape and shading.
inline constexpr const char* kWaterVs = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
uniform vec3 uOrigin;     // grid centre in the world (y = calm level)
uniform float uSize;
uniform float uTime;
uniform float uHeight;
uniform vec4 uWaveDir[4];   // dir.x, dir.z, frequency, speed
uniform float uWaveAmp[4];
out vec3 vWorld;
out vec2 vSlope;
// The wave train's height, and its slope for the pixels' normals: the
// shortest wave is some 6 m long, the rings 0.5 m apart near the camera and
// a few pixels high on screen far off, so the slope interpolated between
// vertices is as good as one worked out per pixel (the fine ripples are).
void main() {
    vec3 p = vec3(aPos.x * uSize + uOrigin.x, uOrigin.y, aPos.z * uSize + uOrigin.z);
    float h = 0.0;
    vec2 g = vec2(0.0);
    for (int i = 0; i < 4; ++i) {
        float phase = dot(uWaveDir[i].xy, p.xz) * uWaveDir[i].z + uTime * uWaveDir[i].w;
        h += uWaveAmp[i] * sin(phase);
        g += uWaveDir[i].xy * (uWaveAmp[i] * uWaveDir[i].z * cos(phase));
    }
    p.y += h * uHeight;
    vWorld = p;
    vSlope = g * uHeight;
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";
// Reflection strength runs from 0.028 looking straight down to the 0.95 cap at grazing angles. The
// sky gradient repeats kSkyFs's formula and must stay in step with it, or the water mirrors a
// different sky. The reflection is looked up by screen position, nudged by the normal, and its
// alpha lets that gradient through where nothing was drawn. Cos folds the phase so that 0 gives y
// = 1, a quarter turn 0 and a half turn -1.
inline constexpr const char* kWaterFs = R"(
in vec3 vWorld;
in vec2 vSlope;               // the wave train's slope
uniform vec2 uRipplePhase;
uniform vec3 uCamPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec4 uDeep;
uniform vec4 uShallow;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uFogColor;
uniform vec3 uFog;
uniform int uReflective;
uniform sampler2D uReflection;
uniform vec2 uInvViewport;
out vec4 fragColor;
// Whole powers by squaring: a software rasteriser's pow is a logarithm and
// an exponential per pixel.
float Pow180(float x) {
    float x2 = x * x, x4 = x2 * x2, x8 = x4 * x4, x16 = x8 * x8, x32 = x16 * x16, x128 = x32 * x32 * x32 * x32;
    return x128 * x32 * x16 * x4;
}
// The cosine as an odd polynomial of the phase folded onto a half turn
// (within 7e-5): a third of the work of the rasteriser's own.
float Cos(float x) {
    float y = abs(fract(x * 0.15915494) - 0.5) * 4.0 - 1.0;
    float y2 = y * y;
    return y * (1.57032094 + y2 * (-0.64211796 + y2 * 0.07186554));
}
void main() {
    // The wave train's slope plus two fine ripples, for per-pixel normals.
    vec2 g = vSlope;
    g += vec2(0.6, 0.8) * 0.05 * Cos(dot(vec2(0.6, 0.8), vWorld.xz) * 2.9 + uRipplePhase.x);
    g += vec2(-0.9, 0.3) * 0.04 * Cos(dot(vec2(-0.9, 0.3), vWorld.xz) * 4.7 + uRipplePhase.y);
    vec3 n = normalize(vec3(-g.x, 1.0, -g.y));
    vec3 v = normalize(uCamPos - vWorld);
    float cosT = max(dot(n, v), 0.0);
    float m = 1.0 - cosT, m2 = m * m;
    float fresnel = 0.02 + 0.98 * (m2 * m2 * m);
    fresnel = clamp(fresnel * 1.4, 0.0, 0.95);
    vec3 r = reflect(-v, n);
    vec3 sky = mix(uHorizon, uZenith, sqrt(clamp(r.y * 2.2, 0.0, 1.0)));
    vec3 refl = sky;
    if (uReflective == 1) {
        vec2 uv = gl_FragCoord.xy * uInvViewport + n.xz * 0.03;
        vec4 s = texture(uReflection, clamp(uv, vec2(0.001), vec2(0.999)));
        refl = mix(sky, s.rgb, s.a);
    }
    vec3 body = mix(uDeep.rgb, uShallow.rgb, clamp(0.5 + 0.5 * n.y - 0.3 * cosT, 0.0, 1.0) * 0.6 + 0.2);
    body *= 0.55 + 0.45 * max(dot(n, -uLightDir), 0.0);
    vec3 c = mix(body, refl, fresnel);
    vec3 h = normalize(v - uLightDir);
    c += uLightColor * Pow180(max(dot(n, h), 0.0)) * 0.9;
    float d = length(vWorld - uCamPos);
    float f = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0) * uFog.z;
    fragColor = vec4(mix(c, uFogColor, f), 1.0);
}
)";

// Corners arrive already in world space, so no model matrix is applied.
inline constexpr const char* kParticleVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() { vUv = aUv; vColor = aColor; gl_Position = uViewProj * vec4(aPos, 1.0); }
)";
// Opacity falls with the squared distance from the centre: 1 in the middle, 0.75 halfway out, 0 at
// the circle. The clamp stops the outline's corners, which lie beyond the circle, from going
// negative.
inline constexpr const char* kParticleFs = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec2 d = vUv * 2.0 - 1.0;
    float a = clamp(1.0 - dot(d, d), 0.0, 1.0);
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

}  // namespace engine::detail
