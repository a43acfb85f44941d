/*
 * Finds where text labels fixed to world points fall on the screen and draws them in two passes.
 * Active labels sit in a shared list, and activation registers both passes with the renderer if
 * that is not yet done. Each pass takes the main camera, has Arrange turn the listed labels into
 * pixel boxes with a fade, and draws its own kind: labels with a positive worldHeight shrink with
 * distance and are depth-tested against the scene, the others have a pixel size and go through
 * Draw2D.
 */
#include "engine/render/WorldLabel.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/GL.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// Holds plain pointers without owning them; a label is listed from OnActivate to OnDeactivate. As
// a local static, the list exists by the first call, whatever the start-up order.
std::vector<WorldLabel*>& Live() {
    static std::vector<WorldLabel*> live;
    return live;
}
int g_overlay = 0;
int g_sceneOverlay = 0;

// Mounted labels are rastered once at this size and scaled on the plate.
constexpr float kMountedRaster = 48.f;
// A mounted label is tested a little in front of its point, so the plate is
// not cut by the surface it sits on.
constexpr float kMountedDepthBias = 0.25f;
// The plate's margin round its text, in text heights.
constexpr float kPlateMargin = 0.18f;

// Measures with the real font when the text renderer is up or can be started, and otherwise falls
// back to an estimate.
float TextWidth(const std::string& text, float px) {
    if (TextRenderer::ready() || TextRenderer::Init()) return static_cast<float>(TextRenderer::Measure(text, px).width);
    return Text::EstimateWidth(text, px);
}

// Opacity by distance: with fadeStart 50 and fadeEnd 100, a label at 75 gets 1 - 25 / 50 = 0.5. A
// fadeEnd of zero or less turns fading off; one that is positive but not beyond fadeStart gives a
// hard cut just past fadeStart.
float Fade(const WorldLabel& l, float distance) {
    if (l.fadeEnd <= 0.f) return 1.f;
    if (distance <= l.fadeStart) return 1.f;
    if (distance >= l.fadeEnd || l.fadeEnd <= l.fadeStart) return 0.f;
    return 1.f - (distance - l.fadeStart) / (l.fadeEnd - l.fadeStart);
}

// The comparisons are strict, so boxes that merely share an edge do not count as overlapping.
bool Overlap(const WorldLabel::Placement& a, const WorldLabel::Placement& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Labels that keep clear, nearest first: each one that would overlap a
// nearer one moves up above it, until it overlaps none.
void KeepClear(std::vector<WorldLabel::Placement>& all) {
    std::vector<WorldLabel::Placement*> order;
    for (WorldLabel::Placement& p : all)
        if (p.shown && p.label->keepClear) order.push_back(&p);
    // Stable, so labels at equal distance keep their list order and do not swap places from frame
    // to frame.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto* a, const auto* b) { return a->distance < b->distance; });
    for (size_t i = 1; i < order.size(); ++i) {
        WorldLabel::Placement& p = *order[i];
        // Moving clear of one label can run into another already checked, so the nearer ones are
        // gone through again until a round moves nothing. The number of rounds is capped at i + 1,
        // which bounds the work.
        for (size_t tries = 0; tries <= i; ++tries) {
            bool moved = false;
            for (size_t j = 0; j < i; ++j)
                if (Overlap(p, *order[j])) {
                    // Leaves a one-pixel gap. With the nearer box at y 100 and a height of 20 for
                    // this one, y becomes 79 and its bottom edge 99.
                    p.y = order[j]->y - p.height - 1.f;
                    moved = true;
                }
            if (!moved) break;
        }
    }
}

// The depth-tested pass of the mounted labels: quads in pixels with a depth.
struct MountedPass {
    std::unique_ptr<Shader> shader;
    unsigned vao = 0, vbo = 0;
    uint32_t generation = 0;
    std::unique_ptr<Texture> white;
};
MountedPass& Pass() {
    static MountedPass p;
    return p;
}

// Maps pixels with y down to clip space with y up: on an 800 by 600 screen, (400, 150) becomes (0,
// 0.5). With w at 1, the depth passes through unchanged.
const char* kMountedVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, aPos.z, 1.0);
}
)";
const char* kMountedFs = R"(
in vec2 vUv;
uniform sampler2D uTex;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * uColor; }
)";

bool MountedReady() {
    MountedPass& p = Pass();
    if (!GpuContext::current()) return false;
    // GL objects belong to one context, so a new generation means building them again. The stamp
    // is written last, so a failed shader build is tried again on the next call.
    if (p.generation != GpuContext::generation()) {
        p.shader = std::make_unique<Shader>();
        if (!p.shader->Build("worldLabel", kMountedVs, kMountedFs)) return false;
        glGenVertexArrays(1, &p.vao);
        glGenBuffers(1, &p.vbo);
        glBindVertexArray(p.vao);
        glBindBuffer(GL_ARRAY_BUFFER, p.vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
        glBindVertexArray(0);
        p.white = std::make_unique<Texture>("white", Bitmap(1, 1, Rgba{255, 255, 255, 255}), false);
        p.generation = GpuContext::generation();
    }
    return true;
}

// Draws two triangles at one depth. The caller must already have the pass's shader, vertex array
// and buffer bound; the vertices are replaced on every call.
void MountedQuad(float x, float y, float w, float h, float ndcZ, const Texture* tex, const Vector4& c) {
    MountedPass& p = Pass();
    const float v[] = {x, y, ndcZ, 0.f, 0.f, x + w, y,     ndcZ, 1.f, 0.f, x + w, y + h, ndcZ, 1.f, 1.f,
                       x, y, ndcZ, 0.f, 0.f, x + w, y + h, ndcZ, 1.f, 1.f, x,     y + h, ndcZ, 0.f, 1.f};
    tex->Bind(0);
    p.shader->Set("uColor", c);
    glBufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

void DrawMounted(const std::vector<WorldLabel::Placement>& all, int width, int height) {
    bool any = false;
    for (const auto& p : all) any = any || (p.shown && p.label->worldHeight > 0.f);
    if (!any || !MountedReady()) return;
    MountedPass& pass = Pass();
    pass.shader->Use();
    pass.shader->Set("uScreen", Vector2(static_cast<float>(width), static_cast<float>(height)));
    pass.shader->Set("uTex", 0);
    glBindVertexArray(pass.vao);
    glBindBuffer(GL_ARRAY_BUFFER, pass.vbo);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Depth is tested but not written, so plate, outline and text can share one depth and simply
    // cover each other in drawing order.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const auto& p : all) {
        const WorldLabel& l = *p.label;
        if (!p.shown || l.worldHeight <= 0.f) continue;
        // Placement depth runs from 0 to 1, while clip space wants -1 to 1.
        const float z = p.depth * 2.f - 1.f;
        if (l.plateColor.w > 0.f) {
            // The side margins are twice those above and below: a text height of 50 gives m = 9,
            // so the plate is 36 wider and 18 taller than the text.
            const float m = p.height * kPlateMargin;
            Vector4 c = l.plateColor;
            c.w *= p.alpha;
            MountedQuad(p.x - 2.f * m, p.y - m, p.width + 4.f * m, p.height + 2.f * m, z, pass.white.get(), c);
        }
        const TexturePtr t = TextRenderer::Render(l.text, kMountedRaster);
        if (!t) continue;
        // The rastered line scaled onto the text's box.
        const float k = p.height / static_cast<float>(t->height());
        const float w = static_cast<float>(t->width()) * k, h = p.height;
        if (l.outline) {
            Vector4 c = l.outlineColor;
            c.w *= l.color.w * p.alpha;
            // The outline is the same text drawn four times, shifted by 5% of its height but at
            // least one pixel: 2 pixels for a height of 40.
            const float d = std::max(1.f, h * 0.05f);
            for (const Vector2 o : {Vector2{-d, 0.f}, Vector2{d, 0.f}, Vector2{0.f, -d}, Vector2{0.f, d}})
                MountedQuad(p.x + o.x, p.y + o.y, w, h, z, t.get(), c);
        }
        Vector4 c = l.color;
        c.w *= p.alpha;
        MountedQuad(p.x, p.y, w, h, z, t.get(), c);
    }
    // Depth writes must come back on, since a masked depth buffer is not cleared by glClear
    // either.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

}  // namespace

void WorldLabel::OnActivate() {
    Live().push_back(this);
    // Labels are part of the scene: panels and full-screen adverts cover them.
    if (!g_overlay) g_overlay = Renderer::AddOverlay([](int w, int h) { DrawAll(w, h); }, true);
    // Mounted plates stand in the scene: drawn with its depth, at its resolution.
    if (!g_sceneOverlay) g_sceneOverlay = Renderer::AddSceneOverlay([](int w, int h) { DrawMountedLabels(w, h); });
}

void WorldLabel::OnDeactivate() { std::erase(Live(), this); }

// Returns one placement for each active label, hidden ones included, in list order. The placements
// point at the labels, so they must not outlive them.
std::vector<WorldLabel::Placement> WorldLabel::Arrange(const Camera& cam, int width, int height) {
    std::vector<Placement> out;
    out.reserve(Live().size());
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.f;
    const glm::mat4 view = cam.ViewMatrix(), proj = cam.ProjectionMatrix(aspect);
    const Vector3 camPos = cam.transform()->position();
    // Pixels covered by one unit at distance one. At 720 pixels high and a 60 degree view this is
    // about 623.5, so a label 2 units high at depth 10 is about 125 pixels high.
    const float focal = static_cast<float>(height) / (2.f * std::tan(cam.fieldOfView * Mathf::Deg2Rad * 0.5f));
    for (const WorldLabel* l : Live()) {
        Placement p;
        p.label = l;
        const Vector3 at = l->transform()->position();
        const Vector3 s = cam.WorldToScreenPoint(at, width, height);
        p.distance = glm::length(at - camPos);
        p.alpha = Fade(*l, p.distance);
        // Anything not in front of the near plane is hidden, as are empty, fully transparent and
        // fully faded labels.
        p.shown = !l->text.empty() && l->color.w > 0.f && s.z > cam.nearClipPlane && p.alpha > 0.f;
        if (l->worldHeight > 0.f) {
            p.height = s.z > 0.f ? l->worldHeight * focal / s.z : 0.f;
            // The rastered line's own proportions (its height is the font's line height).
            float rasterW = Text::EstimateWidth(l->text, kMountedRaster), rasterH = kMountedRaster * 1.2f;
            if (TextRenderer::ready() || TextRenderer::Init()) {
                const TextSize m = TextRenderer::Measure(l->text, kMountedRaster);
                rasterW = static_cast<float>(m.width);
                rasterH = static_cast<float>(std::max(1, m.height));
            }
            p.width = rasterW * (p.height / rasterH);
            // The depth of a point a little in front of the label.
            const Vector3 toward = p.distance > 1e-4f ? (camPos - at) / p.distance : Vector3(0.f);
            const glm::vec4 clip = proj * view * glm::vec4(at + toward * kMountedDepthBias, 1.f);
            // Brings clip depth into 0 to 1, clamped so the bias cannot push a close label out of
            // range; a w near zero counts as farthest.
            p.depth = std::abs(clip.w) > 1e-6f ? std::clamp(clip.z / clip.w * 0.5f + 0.5f, 0.f, 1.f) : 1.f;
            // Text under two pixels high is dropped as unreadable.
            p.shown = p.shown && p.height >= 2.f;
        } else {
            // Keeps the same share of the screen height: 14 pixels at a reference of 720 become 28
            // at 1440. Without a reference, the size is in plain pixels.
            p.pixelSize = l->referenceHeight > 0.f ? l->pixelSize * static_cast<float>(height) / l->referenceHeight
                                                   : l->pixelSize;
            p.height = TextRenderer::ready() ? static_cast<float>(TextRenderer::Measure(l->text, p.pixelSize).height)
                                             : p.pixelSize * 1.2f;
            p.width = TextWidth(l->text, p.pixelSize);
        }
        // The projected point is the centre of the box, while x and y name its top left corner.
        p.x = s.x - p.width * 0.5f;
        p.y = s.y - p.height * 0.5f;
        out.push_back(p);
    }
    // Runs once every box is complete, because it compares each label with all the nearer ones.
    KeepClear(out);
    return out;
}

void WorldLabel::DrawMountedLabels(int width, int height) {
    if (Live().empty() || !TextRenderer::Init()) return;
    const Camera* cam = Camera::main();
    if (!cam) return;
    // Arranged anew for this pass, since boxes are in pixels of the size given here, which can
    // differ from the one DrawAll gets.
    DrawMounted(Arrange(*cam, width, height), width, height);
}

void WorldLabel::DrawAll(int width, int height) {
    if (Live().empty() || !TextRenderer::Init()) return;
    const Camera* cam = Camera::main();
    if (!cam) return;
    const std::vector<Placement> all = Arrange(*cam, width, height);
    Draw2D::Begin(width, height);
    for (const Placement& p : all) {
        const WorldLabel& l = *p.label;
        if (!p.shown || l.worldHeight > 0.f) continue;
        // Whole pixels keep the glyphs sharp and stop them shimmering as the camera moves.
        const float x = std::round(p.x), y = std::round(p.y);
        if (l.outline) {
            Vector4 c = l.outlineColor;
            c.w *= l.color.w * p.alpha;
            // One pixel of outline for every 14 of text size, at least one: size 28 gives 2. Eight
            // shifted copies close the corners, and the text goes over them last.
            const float d = std::max(1.f, std::round(p.pixelSize / 14.f));
            for (const Vector2 o : {Vector2{-d, -d}, Vector2{d, -d}, Vector2{-d, d}, Vector2{d, d}, Vector2{-d, 0.f},
                                    Vector2{d, 0.f}, Vector2{0.f, -d}, Vector2{0.f, d}})
                TextRenderer::Draw(l.text, x + o.x, y + o.y, p.pixelSize, c);
        }
        Vector4 c = l.color;
        c.w *= p.alpha;
        TextRenderer::Draw(l.text, x, y, p.pixelSize, c);
    }
    Draw2D::End();
}

}  // namespace engine
