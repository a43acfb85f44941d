/*
 * Turns screen-space quads into triangles and groups neighbours that share a picture and blending
 * into one draw call. Begin prepares the shared State, the quad methods all end in PushUv, and
 * Flush closes a batch when the picture or blending changes or at End. A closed batch is drawn at
 * once or, while recording, appended to a list that Replay uploads in one go and draws in order.
 * Quads pushed outside Begin and End are dropped.
 */
#include "engine/render/Draw2D.h"

#include <algorithm>
#include <memory>

#include "engine/render/GL.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

// Vertex as the GPU reads it: position at byte 0, texture coordinates at 8, colour at 16. Ready
// hard-codes these offsets, so a change of fields must be made there as well.
struct V2 {
    float x, y, u, v, r, g, b, a;
};

// Maps pixels to clip space with y flipped: on an 800 wide screen x = 0, 400, 800 gives -1, 0, 1,
// and y = 0 gives 1, the top.
const char* kVs = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";
const char* kFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";
// Quads without a picture (or with a plain white one) need no texture read:
// the same colour for far less work per pixel on a software rasteriser.
const char* kPlainFs = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// A recorded batch: what Flush would have drawn.
struct Batch {
    // Replay draws through this pointer. The field below is null for a picture no shared_ptr owns,
    // and such a picture must outlive the recording.
    const Texture* tex;
    std::shared_ptr<const Texture> keep;  // holds a shared picture until it is drawn
    bool premultiplied;
    int w, h;
    // A range in State::recorded: batches of 12 and then 6 vertices start at 0 and 12.
    size_t first, count;  // vertices
};

struct State {
    std::unique_ptr<Shader> shader, plain;
    bool recording = false;
    std::vector<Batch> batches;
    std::vector<V2> recorded;
    unsigned vao = 0, vbo = 0;
    // The context generation the shaders and buffers were built for; a mismatch makes Ready build
    // them anew.
    uint32_t generation = 0;
    std::vector<V2> verts;
    const Texture* tex = nullptr;
    bool premultiplied = false;  // the batch's blending
    int w = 1, h = 1;
    bool active = false;
    int calls = 0;
    double shaded = 0.0;
};
State& S() {
    static State s;
    return s;
}

// Builds the GL objects on first use and after a change of context. Old handles are overwritten
// without deleting, as they belong to another generation. The generation is stored last, so a
// failed shader build is tried again at the next call.
bool Ready() {
    State& s = S();
    if (!GpuContext::current()) return false;
    if (s.generation != GpuContext::generation()) {
        s.shader = std::make_unique<Shader>();
        s.plain = std::make_unique<Shader>();
        if (!s.shader->Build("2d", kVs, kFs) || !s.plain->Build("2dPlain", kVs, kPlainFs)) return false;
        glGenVertexArrays(1, &s.vao);
        glGenBuffers(1, &s.vbo);
        glBindVertexArray(s.vao);
        glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(V2), reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V2), reinterpret_cast<void*>(8));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(V2), reinterpret_cast<void*>(16));
        s.generation = GpuContext::generation();
    }
    return true;
}

void SetBlend(bool premultiplied) {
    // Premultiplied colours are added as they are. White at alpha 0.5 is stored as 0.5 and over
    // 0.2 gives 0.5 + 0.2 * 0.5 = 0.6, the same as straight blending of 1.0 at that alpha.
    if (premultiplied)
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// The interface's GL state: no depth test, no culling, alpha blending.
void UseInterfaceState() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    SetBlend(false);
}

// Uploads vertices to the quads' buffer (bound with their vertex array).
void Upload(const std::vector<V2>& verts) {
    State& s = S();
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    // This replaces the buffer's whole contents, which is why Replay uploads once and then draws
    // ranges.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(V2)), verts.data(), GL_STREAM_DRAW);
}

// Draws `count` uploaded vertices from `first` with the picture (or plain)
// shader for a screen of w × h.
void DrawUploaded(const Texture* tex, int w, int h, size_t first, size_t count) {
    State& s = S();
    Shader& sh = tex ? *s.shader : *s.plain;
    if (tex) tex->Bind(0);
    sh.Use();
    if (tex) sh.Set("uTex", 0);
    sh.Set("uScreen", Vector2(static_cast<float>(w), static_cast<float>(h)));
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
    ++s.calls;
}

void Flush() {
    State& s = S();
    if (s.verts.empty()) return;
    if (s.recording) {
        // The start index is the size before the insert below, so the batch must be noted first.
        s.batches.push_back({s.tex, s.tex ? s.tex->weak_from_this().lock() : nullptr, s.premultiplied, s.w, s.h,
                             s.recorded.size(), s.verts.size()});
        s.recorded.insert(s.recorded.end(), s.verts.begin(), s.verts.end());
    } else {
        Upload(s.verts);
        DrawUploaded(s.tex, s.w, s.h, 0, s.verts.size());
    }
    s.verts.clear();
}

// Area of the quad inside the screen: exact for upright quads, the bounding
// box of a turned one.
double ScreenArea(const Vector2 c[4], int w, int h) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    // A quad from x = -10 to 30 counts 30 pixels across. Off the screen a side turns negative, and
    // both are tested because two negatives would multiply to a positive area.
    const float cw = std::min(x1, static_cast<float>(w)) - std::max(x0, 0.f);
    const float ch = std::min(y1, static_cast<float>(h)) - std::max(y0, 0.f);
    return cw > 0.f && ch > 0.f ? static_cast<double>(cw) * ch : 0.0;
}

void PushUv(const Vector2 c[4], const Vector2 uv[4], const Texture* tex, const Vector4& col,
            bool premultiplied = false) {
    State& s = S();
    if (!s.active) return;
    s.shaded += ScreenArea(c, s.w, s.h);
    // Plain quads (no picture or a white one) share a batch.
    if (!premultiplied && (!tex || tex->solidWhite())) tex = nullptr;
    // Flush reads the old picture and blending from the state, so it must run before they are
    // replaced.
    if (tex != s.tex || premultiplied != s.premultiplied) {
        Flush();
        s.tex = tex;
        if (premultiplied != s.premultiplied) {
            s.premultiplied = premultiplied;
            // While recording GL is left alone; Replay sets the blending from each batch.
            if (!s.recording) SetBlend(premultiplied);
        }
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) s.verts.push_back({c[i].x, c[i].y, uv[i].x, uv[i].y, col.r, col.g, col.b, col.a});
}

void Push(const Vector2 c[4], const Texture* tex, const Vector4& col, Vector2 uv0, Vector2 uv1) {
    const Vector2 uv[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
    PushUv(c, uv, tex, col);
}

}  // namespace

void Draw2D::Begin(int screenWidth, int screenHeight) {
    State& s = S();
    s.active = Ready();
    s.calls = 0;
    if (!s.active) return;
    // At least 1, because the vertex shader divides by the screen size.
    s.w = screenWidth > 0 ? screenWidth : 1;
    s.h = screenHeight > 0 ? screenHeight : 1;
    s.tex = nullptr;
    s.premultiplied = false;
    s.verts.clear();
    if (!s.recording) UseInterfaceState();
}

void Draw2D::Rect(float x, float y, float w, float h, const Vector4& color) { Sprite(x, y, w, h, nullptr, color); }

void Draw2D::Sprite(float x, float y, float w, float h, const Texture* tex, const Vector4& tint, Vector2 uv0,
                    Vector2 uv1) {
    const Vector2 c[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    Push(c, tex, tint, uv0, uv1);
}

void Draw2D::Quad(const Vector2 corners[4], const Texture* tex, const Vector4& tint, Vector2 uv0, Vector2 uv1) {
    Push(corners, tex, tint, uv0, uv1);
}

void Draw2D::SpritePremultiplied(float x, float y, float w, float h, const Texture* tex) {
    // Unlike Sprite, which draws a plain quad without a picture, this draws nothing.
    if (!tex) return;
    const Vector2 c[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    const Vector2 uv[4] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
    PushUv(c, uv, tex, Vector4(1.f), true);
}

void Draw2D::QuadUv(const Vector2 corners[4], const Vector2 uvs[4], const Texture* tex, const Vector4& tint) {
    PushUv(corners, uvs, tex, tint);
}

void Draw2D::End() {
    State& s = S();
    if (!s.active) return;
    Flush();
    s.active = false;
    // The recorded batches stay for Replay, so several Begin/End pairs can go into one recording,
    // each batch with its own screen size.
    if (s.recording) {
        s.premultiplied = false;
        return;
    }
    if (s.premultiplied) SetBlend(false);
    s.premultiplied = false;
    glDisable(GL_BLEND);
}

void Draw2D::BeginRecording() {
    State& s = S();
    s.recording = true;
    s.batches.clear();
    s.recorded.clear();
}

bool Draw2D::recording() { return S().recording; }

void Draw2D::Replay() {
    State& s = S();
    if (!s.recording) return;
    s.recording = false;
    s.calls = 0;
    // The context may have changed since the recording, so it is checked again. If it is gone, the
    // batches are dropped and the pictures they hold released.
    if (s.batches.empty() || !Ready()) {
        s.batches.clear();
        s.recorded.clear();
        return;
    }
    UseInterfaceState();
    // Tracks the blending GL has now, starting from what UseInterfaceState set, so it is switched
    // only where batches differ.
    bool premultiplied = false;
    Upload(s.recorded);
    for (const Batch& b : s.batches) {
        if (b.premultiplied != premultiplied) SetBlend(premultiplied = b.premultiplied);
        DrawUploaded(b.tex, b.w, b.h, b.first, b.count);
    }
    if (premultiplied) SetBlend(false);
    glDisable(GL_BLEND);
    s.batches.clear();
    s.recorded.clear();
}

void Draw2D::Shutdown() {
    State& s = S();
    // Handles are deleted only under the generation that made them; in another context the same
    // numbers could name other objects.
    if (GpuContext::current() && s.generation == GpuContext::generation() && s.vao) {
        glDeleteVertexArrays(1, &s.vao);
        glDeleteBuffers(1, &s.vbo);
    }
    s.shader.reset();
    s.plain.reset();
    s.recording = false;
    s.batches.clear();
    s.recorded.clear();
    s.vao = s.vbo = 0;
    s.generation = 0;
}

int Draw2D::drawCalls() { return S().calls; }
double Draw2D::shadedPixels() { return S().shaded; }
void Draw2D::ResetShadedPixels() { S().shaded = 0.0; }

}  // namespace engine
