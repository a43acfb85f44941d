/*
 * Keeps one offscreen framebuffer with a colour texture and a depth renderbuffer, which Bind makes
 * or resizes before the scene is drawn and Present stretches onto the window afterwards. The
 * handles are tagged with the generation of the GL context that made them; once that changes they
 * are forgotten rather than deleted, since the numbers mean nothing in the new context.
 * AutomaticScale works apart from the target and remembers for each context whether OpenGL runs on
 * the CPU.
 */
#include "engine/render/SceneTarget.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Shader.h"
#include "engine/render/detail/ColorDepthTarget.h"

namespace engine {

namespace {

const char* kPresentFs = R"(
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = texture(uScene, vUv); }
)";

struct Target {
    uint32_t generation = 0;
    unsigned fbo = 0, color = 0, depth = 0;
    unsigned vao = 0, vbo = 0;
    std::unique_ptr<Shader> present;
    int w = 0, h = 0;
    // Set when the driver refuses the target, so that Bind neither tries nor logs again each
    // frame; a new context or Release clears it.
    bool failed = false;
};
Target g_target;

struct RendererKind {
    uint32_t generation = 0;
    bool known = false;
    bool software = false;
};
RendererKind g_kind;

}  // namespace

// Rounds to the nearest pixel, halves upwards: 1366 x 768 at 0.75 gives 1024.5 and 576, so 1025 x
// 576. The lower bound of 1 keeps a tiny window from asking for an empty texture.
void SceneTarget::ScaledSize(int width, int height, float scale, int& sceneWidth, int& sceneHeight) {
    sceneWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    sceneHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
}

bool SceneTarget::Bind(int sceneWidth, int sceneHeight) {
    if (!GpuContext::current()) return false;
    Target& t = g_target;
    if (t.generation != GpuContext::generation()) t = Target{};  // the old context's handles are gone
    if (t.failed) return false;
    if (!t.fbo) {
        glGenFramebuffers(1, &t.fbo);
        glGenTextures(1, &t.color);
        glGenRenderbuffers(1, &t.depth);
        t.generation = GpuContext::generation();
    }
    if (t.w != sceneWidth || t.h != sceneHeight) {
        if (!detail::SizeColorDepthTarget(t.fbo, t.color, t.depth, sceneWidth, sceneHeight)) {
            Log::Warning("no offscreen target for the scaled scene; drawing it at the window's resolution");
            // The caller draws to the window after a failure, so the window's framebuffer has to
            // be the bound one again.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            t.failed = true;
            return false;
        }
        t.w = sceneWidth;
        t.h = sceneHeight;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    return true;
}

unsigned SceneTarget::framebuffer() { return g_target.fbo; }

// Leaves the window's framebuffer bound with a viewport of its full size, and blending and depth
// testing off on the shader path. The scene's size matters to the blit alone; the shader samples
// the whole texture.
void SceneTarget::Present(int sceneWidth, int sceneHeight, int width, int height) {
    (void)sceneWidth;
    (void)sceneHeight;
    Target& t = g_target;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    if (!t.present) {
        t.present = std::make_unique<Shader>();
        if (!t.present->Build("present", kScreenTriangleVs, kPresentFs)) {
            t.present.reset();
            // Not expected; the driver's blit does the same, only slower.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo);
            // Only the read binding moved to the target, so this writes to the window's
            // framebuffer bound above.
            glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return;
        }
        MakeScreenTriangle(t.vao, t.vbo);
    }
    // A full-screen triangle sampling the picture with linear filtering:
    // on a software rasteriser far cheaper than the driver's scaled blit.
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    t.present->Use();
    t.present->Set("uScene", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glBindVertexArray(t.vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void SceneTarget::Release() {
    Target& t = g_target;
    // Deleting by number in another context could destroy objects that happen to carry the same
    // names there.
    if (t.fbo && GpuContext::current() && t.generation == GpuContext::generation()) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
        if (t.vao) {
            glDeleteVertexArrays(1, &t.vao);
            glDeleteBuffers(1, &t.vbo);
        }
    }
    t = Target{};
    g_kind = RendererKind{};
}

float SceneTarget::AutomaticScale() {
    if (!GpuContext::current()) return 1.f;
    if (!g_kind.known || g_kind.generation != GpuContext::generation()) {
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        // A null name matches none of the words below and counts as graphics hardware.
        std::string n = name ? name : "";
        std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        g_kind.software = n.find("llvmpipe") != std::string::npos || n.find("softpipe") != std::string::npos ||
                          n.find("software") != std::string::npos || n.find("swrast") != std::string::npos;
        g_kind.known = true;
        g_kind.generation = GpuContext::generation();
    }
    return g_kind.software ? kSoftwareScale : 1.f;
}

}  // namespace engine
