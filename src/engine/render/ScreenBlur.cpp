/*
 * Lays a zoom blur over the frame already drawn. Components enter and leave a shared list through
 * their callbacks, which touch no GL; DrawOver picks the strongest, copies the framebuffer into a
 * texture and blends the smeared copy back over the same framebuffer. The GPU objects are made by
 * the first draw that needs them and made anew when the GL context changes.
 */
#include "engine/render/ScreenBlur.h"

#include <algorithm>
#include <memory>

#include "engine/render/GL.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

// The pointers are not owned: each component takes itself out when deactivated or destroyed, or
// the list would dangle.
std::vector<ScreenBlur*>& Registry() {
    static std::vector<ScreenBlur*> list;
    return list;
}

// Twenty taps along the line to the centre, longer towards the edges, each
// pixel's taps shifted by a little noise so the copies blend into streaks;
// the result is laid over the frame with more weight the further out it is.
const char* kBlurFs = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform float uStrength;
uniform float uSharp;
out vec4 fragColor;
void main() {
    vec2 d = vUv - vec2(0.5);
    float r = length(d);
    float jitter = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
    float reach = uStrength * 0.28 * (0.3 + r * 2.0);
    vec3 acc = vec3(0.0);
    for (int i = 0; i < 20; ++i) {
        float s = 1.0 - reach * (float(i) + jitter) / 20.0;
        acc += texture(uScene, vec2(0.5) + d * s).rgb;
    }
    acc /= 20.0;
    float edge = smoothstep(uSharp, uSharp + 0.35, r);
    acc += vec3(0.06, 0.05, 0.02) * uStrength * edge;
    fragColor = vec4(acc, clamp(edge * (0.55 + 0.45 * uStrength), 0.0, 1.0));
}
)";

struct Gpu {
    uint32_t generation = 0;
    bool ready = false;
    Shader shader;
    unsigned vao = 0, vbo = 0, tex = 0;
    int w = 0, h = 0;
};
// Held by pointer because Shader can be neither copied nor assigned, so a reset has to replace the
// whole object.
std::unique_ptr<Gpu>& P() {
    static auto p = std::make_unique<Gpu>();
    return p;
}
Gpu& G() { return *P(); }

// On success the copy's texture is left bound to unit 0, which DrawOver relies on for its
// framebuffer copy. After a failed build `ready` stays false and the next call tries again.
bool Ensure(int width, int height) {
    if (G().ready && G().generation != GpuContext::generation())
        P() = std::make_unique<Gpu>();  // the old context's handles are gone
    Gpu& g = G();
    if (!g.ready) {
        if (!g.shader.Build("screenBlur", kScreenTriangleVs, kBlurFs)) return false;
        MakeScreenTriangle(g.vao, g.vbo);
        glGenTextures(1, &g.tex);
        g.generation = GpuContext::generation();
        g.ready = true;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.tex);
    if (g.w != width || g.h != height) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Clamping keeps linear filtering at the border from mixing in the opposite edge, as the
        // default repeat mode would.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        g.w = width;
        g.h = height;
    }
    return true;
}

}  // namespace

const std::vector<ScreenBlur*>& ScreenBlur::active() { return Registry(); }

void ScreenBlur::OnActivate() {
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}
void ScreenBlur::OnDeactivate() { std::erase(Registry(), this); }
void ScreenBlur::OnDestroyed() { std::erase(Registry(), this); }

void ScreenBlur::DrawOver(int width, int height) {
    float strength = 0.f, sharp = 1.f;
    // Strengths of 0.4 and 0.7 give 0.7 with the second blur's radius; strengths are not added up.
    for (const ScreenBlur* b : Registry())
        if (b->strength > strength) {
            strength = std::clamp(b->strength, 0.f, 1.f);
            sharp = b->sharpRadius;
        }
    if (strength <= 0.f || width <= 0 || height <= 0 || !GpuContext::current()) return;
    if (!Ensure(width, height)) return;
    Gpu& g = G();
    // The shader cannot read the framebuffer it draws to, so it gets a copy of the picture.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // The shader's alpha is the blur's weight: 0 inside the sharp radius, which leaves the frame
    // as it was, and 1 at full strength from 0.35 beyond it, where the blur replaces the frame.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    g.shader.Use();
    g.shader.Set("uScene", 0);
    g.shader.Set("uStrength", strength);
    g.shader.Set("uSharp", sharp);
    glBindVertexArray(g.vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_BLEND);
}

void ScreenBlur::Release() {
    Gpu& g = G();
    if (g.ready && GpuContext::current() && g.generation == GpuContext::generation()) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteTextures(1, &g.tex);
    }
    // Replacing the object also runs the shader's destructor, which frees the program.
    P() = std::make_unique<Gpu>();
}

}  // namespace engine
