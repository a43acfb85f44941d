#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/GL.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBatches.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneTarget.h"
#include "engine/render/ScreenBlur.h"
#include "engine/render/Shader.h"
#include "engine/render/Spinner.h"
#include "engine/render/WaterGrid.h"
#include "engine/render/WaterSurface.h"
#include "engine/render/WaterWaves.h"
#include "engine/render/detail/ColorDepthTarget.h"
#include "engine/render/detail/ParticleOutline.h"
#include "engine/render/detail/SceneShaders.h"

namespace engine {

namespace {

using namespace detail;


float g_sceneScale = 0.f;
Renderer::PhaseHook g_phaseHook;
void Phase(const char* name) {
    if (g_phaseHook) g_phaseHook(name);
}
// Overlay ids: scene overlays first, then those under the interface, then the rest.
constexpr int kFirstSceneOverlay = -2000000000;
constexpr int kLastSceneOverlay = -1500000000;

struct PVert {
    float x, y, z, u, v, r, g, b, a;
};

struct State {
    bool ready = false;
    uint32_t generation = 0;
    // lit: with the clip plane and the cut-out of nearly clear texels;
    // litSolid: neither, for what can have neither (a shader that may discard
    // its pixels is depth-tested only after shading them). Both read their
    // matrices per instance; litOne (as lit) takes them as uniforms, for the
    // see-through slots drawn one renderer at a time.
    Shader lit, litOne, litSolid, sky, water, particle;
    std::unique_ptr<WaterGrid> waterGrid;
    unsigned skyVao = 0, skyVbo = 0;
    unsigned pVao = 0, pVbo = 0, pIbo = 0;
    size_t pIndexCapacity = 0;  // particles the index buffer holds
    unsigned fbo = 0, fboColor = 0, fboDepth = 0;
    int fboW = 0, fboH = 0;
    FrameStats stats;
    std::map<int, Renderer::Overlay> overlays;
    int nextOverlay = 1;
    int nextUnderOverlay = -1000000;
    int nextSceneOverlay = kFirstSceneOverlay;
    std::vector<PVert> pverts;
    using Clear = MeshBatches::Entry;
    MeshBatches batches;
    std::vector<Clear> transparent;  // see-through renderers of the pass, drawn last
    std::vector<Clear> sceneTransparent;  // the scene's, kept while the reflection is drawn
    std::vector<GLenum> leaveOut;    // per group of the pass: the faces not drawn (0: none)
    std::vector<Clear> opaque;  // the pass's renderers in view, nearest first
    std::vector<MeshRenderer*> meshes;
    Renderer::CoverTest coverTest;
};
std::unique_ptr<State>& P() {
    static auto p = std::make_unique<State>();
    return p;
}
State& S() { return *P(); }

// One submesh of the bound mesh with its material, counted in the frame's figures.
void DrawSubmesh(State& s, Shader& sh, const Material& m, const Mesh::Submesh& sm, int instances = 1) {
    sh.Set("uColor", m.color);
    sh.Set("uEmission", m.emission);
    sh.Set("uSpecular", m.specular);
    const bool tex = m.texture && m.texture->Bind(0);
    sh.Set("uHasTex", tex ? 1 : 0);
    sh.Set("uTexOffset", m.textureOffset);
    const void* first = reinterpret_cast<void*>(static_cast<uintptr_t>(sm.first) * sizeof(unsigned));
    if (instances > 1)
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sm.count), GL_UNSIGNED_INT, first, instances);
    else
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sm.count), GL_UNSIGNED_INT, first);
    ++s.stats.drawCalls;
    s.stats.triangles += static_cast<long>(sm.count / 3) * instances;
}
void ResetState() {
    auto overlays = std::move(S().overlays);
    auto cover = std::move(S().coverTest);
    const int next = S().nextOverlay, nextUnder = S().nextUnderOverlay, nextScene = S().nextSceneOverlay;
    P() = std::make_unique<State>();
    S().nextSceneOverlay = nextScene;
    S().overlays = std::move(overlays);
    S().coverTest = std::move(cover);
    S().nextOverlay = next;
    S().nextUnderOverlay = nextUnder;
}

struct View {
    glm::mat4 viewProj;
    Vector3 camPos;
    Vector4 clip{0.f, 0.f, 0.f, 1.f};
};

// The sun of the frame: looked up once a frame (finding it walks the scene),
// read by every pass.
struct Sun {
    Vector3 direction{0.f, -1.f, 0.f};
    Vector3 color{1.f};
};
Sun g_sun;
void FindSun() {
    if (Light* l = Light::main()) {
        g_sun = {l->direction(), l->color * l->intensity};
    } else {
        g_sun = {Math3::Normalized(Vector3(0.35f, -0.75f, 0.55f)), {1.f, 0.97f, 0.9f}};
    }
}
Vector3 LightDir() { return g_sun.direction; }
Vector3 LightColor() { return g_sun.color; }

void SetCommon(Shader& sh, const View& v) {
    const RenderSettings& rs = RenderSettings::Get();
    sh.Set("uViewProj", v.viewProj);
    sh.Set("uCamPos", v.camPos);
    sh.Set("uLightDir", LightDir());
    sh.Set("uLightColor", LightColor());
    sh.Set("uFogColor", rs.fogColor);
    sh.Set("uFog", Vector3(rs.fogStartDistance, rs.fogEndDistance, rs.fog ? 1.f : 0.f));
}

void DrawSky(const glm::mat4& viewProj) {
    State& s = S();
    const RenderSettings& rs = RenderSettings::Get();
    glDepthMask(GL_FALSE);
    s.sky.Use();
    s.sky.Set("uInvViewProj", glm::inverse(viewProj));
    s.sky.Set("uHorizon", rs.skyColor);
    s.sky.Set("uZenith", rs.skyZenithColor);
    s.sky.Set("uSunDir", -LightDir());
    s.sky.Set("uSunColor", LightColor());
    glBindVertexArray(s.skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++s.stats.drawCalls;
}

// The six planes of a view-projection (Gribb and Hartmann), normalised.
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        const glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
    }
    bool SphereVisible(const Vector3& c, float r) const {
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
        return true;
    }
    // An axis-aligned box: outside when its corner furthest along some
    // plane's normal is still behind that plane.
    bool BoxVisible(const Vector3& lo, const Vector3& hi) const {
        for (const glm::vec4& p : planes) {
            const Vector3 far(p.x >= 0.f ? hi.x : lo.x, p.y >= 0.f ? hi.y : lo.y, p.z >= 0.f ? hi.z : lo.z);
            if (glm::dot(glm::vec3(p), far) + p.w < 0.f) return false;
        }
        return true;
    }
};

// In the reflection, a caster whose mirror image would be smaller than this
// (radius, in texels of the reflection target) is left out: far buoys and
// rocks reflect into a speck the ripples scatter anyway.
constexpr float kMinReflectedTexels = 1.5f;

void BeginLit(Shader& sh, const View& v) {
    sh.Use();
    SetCommon(sh, v);
    sh.Set("uAmbient", RenderSettings::Get().ambientLight);
    sh.Set("uClip", v.clip);
    sh.Set("uTex", 0);
}

// Which faces of a group need not be drawn (GL_FRONT or GL_BACK), or 0:
// the backs of a closed mesh whose every slot is opaque, when all members
// keep or all mirror its handedness. Seen from outside, the backs of such a
// mesh lie behind its fronts. The view mirrors the depth axis, so an
// outward face shows clockwise; the reflection mirrors once more.
GLenum BackFaces(const std::vector<State::Clear>& order, const MeshBatches::Batch& b, bool reflection) {
    const State::Clear& c = order[b.members.front()];
    const Mesh& mesh = c.drawn();
    const int facing = mesh.closedFacing();
    if (!facing) return 0;
    for (int slot = 0; slot < mesh.slotCount(); ++slot)
        if (mesh.submeshes[static_cast<size_t>(slot)].count && c.renderer->MaterialFor(slot)->color.a < 0.99f) return 0;
    int hand = 0;
    for (size_t k : b.members) {
        const int h = glm::determinant(glm::mat3(order[k].model)) < 0.f ? -1 : 1;
        if (hand && h != hand) return 0;
        hand = h;
    }
    const bool outwardShowsCounterClockwise = (facing * hand < 0) != reflection;
    return outwardShowsCounterClockwise ? GL_BACK : GL_FRONT;
}

void SetCulling(GLenum& current, GLenum faces) {
    if (faces == current) return;
    if (!faces)
        glDisable(GL_CULL_FACE);
    else {
        if (!current) glEnable(GL_CULL_FACE);
        glCullFace(faces);
    }
    current = faces;
}

// The renderers in view, nearest first: the depth test then rejects the
// pixels of whatever lies behind before they are shaded. Renderers that
// draw alike go together, instanced, where the nearest of them falls.
// `pixelsPerRadian` (the target's height over the view's angle) picks each
// mesh's version by its size on screen and, in the reflection, the
// smallest caster drawn.
void DrawMeshes(const std::vector<MeshRenderer*>& list, const View& v, bool reflection, float pixelsPerRadian) {
    State& s = S();
    const Frustum frustum(v.viewProj);
    std::vector<State::Clear>& order = s.opaque;
    order.clear();
    for (MeshRenderer* r : list) {
        const MeshPtr& mesh = r->mesh();
        if (!mesh || mesh->indices.empty() || r->materials().empty()) continue;
        if (reflection && !r->castsReflection) continue;
        const glm::mat4 model = r->transform()->localToWorldMatrix();
        const Vector3 centre = Vector3(model * glm::vec4((mesh->boundsMin + mesh->boundsMax) * 0.5f, 1.f));
        const float scale = std::max(
            {glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
        const float radius = glm::length(mesh->boundsMax - mesh->boundsMin) * 0.5f * scale;
        if (!frustum.SphereVisible(centre, radius)) {
            ++s.stats.culled;
            continue;
        }
        const float depth = glm::length(centre - v.camPos);
        const float pixels = depth > radius ? radius / depth * pixelsPerRadian : pixelsPerRadian;
        if (reflection && pixels < kMinReflectedTexels) {
            ++s.stats.culled;
            continue;
        }
        order.push_back({r, model, depth, &mesh->ForSize(pixels)});
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const State::Clear& a, const State::Clear& b) { return a.depth < b.depth; });
    s.batches.Build(order);
    // Without a clip plane, opaque slots whose texture has no clear texels
    // cannot discard a pixel: they go first, with the solid shader.
    const bool clipped = v.clip != Vector4(0.f, 0.f, 0.f, 1.f);
    auto solid = [&](const Material& m) { return !clipped && (!m.texture || m.texture->opaque()); };
    // The faces each group may leave out, worked out once for both passes.
    const std::vector<MeshBatches::Batch>& batches = s.batches.batches();
    std::vector<GLenum>& leaveOut = s.leaveOut;
    leaveOut.clear();
    for (const MeshBatches::Batch& b : batches) {
        leaveOut.push_back(BackFaces(order, b, reflection));
        if (leaveOut.back()) ++s.stats.closedGroups;
    }
    GLenum cull = 0;
    for (const bool solidPass : {true, false}) {
        if (solidPass && clipped) continue;
        Shader& sh = solidPass ? s.litSolid : s.lit;
        bool begun = false;
        for (size_t i = 0; i < batches.size(); ++i) {
            const MeshBatches::Batch& b = batches[i];
            const State::Clear& c = order[b.members.front()];
            const Mesh& mesh = c.drawn();
            bool seeThrough = false, bound = false;
            for (int slot = 0; slot < mesh.slotCount(); ++slot) {
                const Mesh::Submesh& sm = mesh.submeshes[static_cast<size_t>(slot)];
                if (!sm.count) continue;
                const Material* m = c.renderer->MaterialFor(slot);
                if (m->color.a < 0.99f) {
                    seeThrough = true;
                    continue;
                }
                if (solid(*m) != solidPass) continue;
                if (!begun) {
                    BeginLit(sh, v);
                    begun = true;
                }
                if (!bound) {
                    if (!mesh.Bind()) break;
                    SetCulling(cull, leaveOut[i]);
                    s.batches.Bind(b);
                    bound = true;
                }
                DrawSubmesh(s, sh, *m, sm, static_cast<int>(b.members.size()));
            }
            if (bound) MeshBatches::Unbind();
            if (seeThrough && !solidPass)
                for (size_t k : b.members) s.transparent.push_back(order[k]);
        }
    }
    SetCulling(cull, 0);
}

// The see-through slots collected by DrawMeshes, farthest first, blended
// over what is drawn, without writing depth.
void DrawTransparent(const View& v) {
    State& s = S();
    if (s.transparent.empty()) return;
    std::sort(s.transparent.begin(), s.transparent.end(),
              [](const State::Clear& a, const State::Clear& b) { return a.depth > b.depth; });
    s.litOne.Use();
    SetCommon(s.litOne, v);
    s.litOne.Set("uAmbient", RenderSettings::Get().ambientLight);
    s.litOne.Set("uClip", v.clip);
    s.litOne.Set("uTex", 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const State::Clear& c : s.transparent) {
        const Mesh& mesh = c.drawn();
        if (!mesh.Bind()) continue;
        s.litOne.Set("uModel", c.model);
        s.litOne.Set("uNormalMat", glm::mat3(glm::transpose(glm::inverse(c.model))));
        for (int slot = 0; slot < mesh.slotCount(); ++slot) {
            const Mesh::Submesh& sm = mesh.submeshes[static_cast<size_t>(slot)];
            const Material* m = c.renderer->MaterialFor(slot);
            if (!sm.count || m->color.a >= 0.99f || m->color.a <= 0.f) continue;
            DrawSubmesh(s, s.litOne, *m, sm);
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    s.transparent.clear();
}

void DrawWater(WaterSurface& w, const View& v, int width, int height, bool reflective) {
    State& s = S();
    if (!s.waterGrid->mesh()->Bind()) return;
    s.water.Use();
    SetCommon(s.water, v);
    // The rings are centred under the camera and move with it smoothly.
    const Vector3 origin(v.camPos.x, w.level(), v.camPos.z);
    s.water.Set("uOrigin", origin);
    s.water.Set("uTime", Time::time() * w.waveSpeed);
    s.water.Set("uHeight", w.waveHeight);
    const auto& waves = WaterWaves();
    float dirs[16];
    float amps[4];
    for (size_t i = 0; i < 4; ++i) {
        dirs[i * 4] = waves[i].dirX;
        dirs[i * 4 + 1] = waves[i].dirZ;
        dirs[i * 4 + 2] = waves[i].frequency;
        dirs[i * 4 + 3] = waves[i].speed;
        amps[i] = waves[i].amplitude;
    }
    glUniform4fv(s.water.Loc("uWaveDir"), 4, dirs);
    glUniform1fv(s.water.Loc("uWaveAmp"), 4, amps);
    const float t = Time::time() * w.waveSpeed;
    s.water.Set("uRipplePhase", Vector2(t * 4.1f, t * 5.3f));
    s.water.Set("uDeep", w.deepColor);
    s.water.Set("uShallow", w.shallowColor);
    const RenderSettings& rs = RenderSettings::Get();
    s.water.Set("uHorizon", rs.skyColor);
    s.water.Set("uZenith", rs.skyZenithColor);
    s.water.Set("uReflective", reflective ? 1 : 0);
    s.water.Set("uInvViewport", Vector2(1.f / static_cast<float>(width), 1.f / static_cast<float>(height)));
    s.water.Set("uReflection", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, reflective ? s.fboColor : 0);
    glActiveTexture(GL_TEXTURE0);
    s.water.Set("uSize", w.size);
    // The blocks whose box (waves up and down included) meets the view, in
    // runs of neighbouring blocks.
    const Frustum frustum(v.viewProj);
    const float reach = w.waveHeight * 1.05f + 0.01f;
    unsigned runFirst = 0, runCount = 0;
    auto flush = [&] {
        if (!runCount) return;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(runCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(runFirst) * sizeof(unsigned)));
        ++s.stats.drawCalls;
        s.stats.triangles += runCount / 3;
        runCount = 0;
    };
    for (const WaterGrid::Block& b : s.waterGrid->blocks()) {
        const Vector3 lo(origin.x + b.lo.x * w.size, origin.y - reach, origin.z + b.lo.y * w.size);
        const Vector3 hi(origin.x + b.hi.x * w.size, origin.y + reach, origin.z + b.hi.y * w.size);
        if (!frustum.BoxVisible(lo, hi)) {
            flush();
            continue;
        }
        if (runCount && runFirst + runCount == b.first)
            runCount += b.count;
        else {
            flush();
            runFirst = b.first;
            runCount = b.count;
        }
    }
    flush();
}

// The index buffer of the particle vertex array, long enough for `count` octagons.
void EnsureParticleIndices(State& s, size_t count) {
    if (count <= s.pIndexCapacity) return;
    const size_t capacity = std::max<size_t>(count, s.pIndexCapacity * 2);
    UploadParticleIndices(capacity);
    s.pIndexCapacity = capacity;
}

void DrawParticles(const std::vector<ParticleSystem*>& systems, const View& v, const glm::mat4& view) {
    State& s = S();
    const Vector3 right(view[0][0], view[1][0], view[2][0]);
    const Vector3 up(view[0][1], view[1][1], view[2][1]);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    s.particle.Use();
    s.particle.Set("uViewProj", v.viewProj);
    glBindVertexArray(s.pVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.pVbo);
    for (int pass = 0; pass < 2; ++pass) {
        s.pverts.clear();
        for (ParticleSystem* ps : systems) {
            if (ps->additive != (pass == 1)) continue;
            const Vector3 offset = ps->worldSpace ? Vector3(0.f) : ps->transform()->position();
            for (const ParticleSystem::Particle& p : ps->particles()) {
                const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
                const Vector4 c = glm::mix(ps->startColor, ps->endColor, t);
                const float size = p.size * Mathf::LerpUnclamped(1.f, ps->endSize, t) * 0.5f;
                const Vector3 ctr = p.position + offset;
                for (const Vector2& d : kParticleOutline) {
                    const Vector3 at = ctr + (right * d.x + up * d.y) * size;
                    s.pverts.push_back({at.x, at.y, at.z, d.x * 0.5f + 0.5f, d.y * 0.5f + 0.5f, c.r, c.g, c.b, c.a});
                }
            }
        }
        if (s.pverts.empty()) continue;
        if (pass == 0)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.pverts.size() * sizeof(PVert)), s.pverts.data(),
                     GL_STREAM_DRAW);
        const size_t count = s.pverts.size() / kParticleOutline.size();
        EnsureParticleIndices(s, count);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * kParticleIndices), GL_UNSIGNED_INT, nullptr);
        ++s.stats.drawCalls;
        s.stats.particles += static_cast<int>(count);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// The overlays over the scene, labels in the scene first (hidden with it),
// then the activity spinner.
void DrawInterface(int width, int height, bool covered) {
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    for (auto& [id, overlay] : S().overlays)
        if (id >= kLastSceneOverlay && (!covered || id > 0)) overlay(width, height);
    DrawActivitySpinner(width, height);
}

void EnsureReflectionTarget(int w, int h) {
    State& s = S();
    if (s.fbo && s.fboW == w && s.fboH == h) return;
    if (!s.fbo) {
        glGenFramebuffers(1, &s.fbo);
        glGenTextures(1, &s.fboColor);
        glGenRenderbuffers(1, &s.fboDepth);
    }
    s.fboW = w;
    s.fboH = h;
    if (!detail::SizeColorDepthTarget(s.fbo, s.fboColor, s.fboDepth, w, h))
        Log::Warning("water reflection target incomplete; the water shows the sky only");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace

bool Renderer::Init() {
    if (S().ready && S().generation == GpuContext::generation()) return true;
    if (!GpuContext::current()) return false;
    ResetState();
    State& s = S();
    const std::string instanced = std::string("#define INSTANCED\n") + kLitVs;
    if (!s.lit.Build("lit", instanced, std::string("#define CUTOUT\n") + kLitFs) ||
        !s.litOne.Build("litOne", kLitVs, std::string("#define CUTOUT\n") + kLitFs) ||
        !s.litSolid.Build("litSolid", instanced, kLitFs) || !s.sky.Build("sky", kSkyVs, kSkyFs) ||
        !s.water.Build("water", kWaterVs, kWaterFs) || !s.particle.Build("particle", kParticleVs, kParticleFs))
        return false;
    s.waterGrid = std::make_unique<WaterGrid>();
    MakeScreenTriangle(s.skyVao, s.skyVbo);
    glGenVertexArrays(1, &s.pVao);
    glGenBuffers(1, &s.pVbo);
    glGenBuffers(1, &s.pIbo);
    glBindVertexArray(s.pVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.pVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.pIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PVert), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(PVert), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(PVert), reinterpret_cast<void*>(20));
    glBindVertexArray(0);
    s.generation = GpuContext::generation();
    s.ready = true;
    return true;
}

void Renderer::Shutdown() {
    State& s = S();
    if (s.ready && GpuContext::current() && s.generation == GpuContext::generation()) {
        glDeleteVertexArrays(1, &s.skyVao);
        glDeleteBuffers(1, &s.skyVbo);
        glDeleteVertexArrays(1, &s.pVao);
        glDeleteBuffers(1, &s.pVbo);
        glDeleteBuffers(1, &s.pIbo);
        s.batches.Release();
        if (s.fbo) {
            glDeleteFramebuffers(1, &s.fbo);
            glDeleteTextures(1, &s.fboColor);
            glDeleteRenderbuffers(1, &s.fboDepth);
        }
    }
    Draw2D::Shutdown();
    ScreenBlur::Release();
    SceneTarget::Release();
    if (GpuContext::current() && s.generation == GpuContext::generation()) {
        ResetState();
    } else {
        // The context is gone: forget the handles without deleting them.
        s.waterGrid.reset();
        ResetState();
    }
}

bool Renderer::ready() { return S().ready && GpuContext::current() && S().generation == GpuContext::generation(); }

void Renderer::DrawFrame(int width, int height) {
    State& s = S();
    if (!ready() || width <= 0 || height <= 0) return;
    s.stats = FrameStats{};
    Draw2D::ResetShadedPixels();
    const RenderSettings& rs = RenderSettings::Get();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glClearColor(rs.skyColor.r, rs.skyColor.g, rs.skyColor.b, 1.f);

    Camera* cam = Camera::main();
    FindSun();
    // An interface that hides the whole screen leaves nothing of the scene to see.
    const bool covered = s.coverTest && s.coverTest(width, height);
    s.stats.sceneSkipped = covered;
    if (covered || !cam) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        const float scale = g_sceneScale > 0.f ? g_sceneScale : SceneTarget::AutomaticScale();
        int sw = width, sh = height;
        bool offscreen = false;
        if (scale < 0.999f) {
            SceneTarget::ScaledSize(width, height, scale, sw, sh);
            offscreen = SceneTarget::Bind(sw, sh);
            if (!offscreen) sw = width, sh = height;
        }
        s.stats.sceneScale = static_cast<float>(sw) / static_cast<float>(width);
        const unsigned sceneFbo = offscreen ? SceneTarget::framebuffer() : 0;
        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        const glm::mat4 view = cam->ViewMatrix();
        const glm::mat4 proj = cam->ProjectionMatrix(aspect);
        View v{proj * view, cam->transform()->position()};
        std::vector<MeshRenderer*>& meshes = s.meshes;
        meshes.clear();
        for (MeshRenderer* r : MeshRenderer::active())
            if (r->isActiveAndEnabled()) meshes.push_back(r);
        s.stats.meshRenderers = static_cast<int>(meshes.size());
        WaterSurface* water = WaterSurface::main();
        const bool reflective = water && water->mode() == WaterSurface::Mode::Reflective;
        Phase("prepare");
        // The scene's solid meshes first, into its own target (only its depth
        // cleared: the sky, drawn at the far plane after the solid things,
        // covers every pixel they leave). Binding the reflection's target
        // then hands them to the rasteriser threads, which fill them while
        // this thread works out the reflection.
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        glViewport(0, 0, sw, sh);
        glClear(GL_DEPTH_BUFFER_BIT);
        Phase("clear");
        const float tanHalfFov = std::tan(glm::radians(cam->fieldOfView) * 0.5f);
        DrawMeshes(meshes, v, false, static_cast<float>(sh) / (2.f * tanHalfFov));
        Phase("opaque");
        if (reflective) {
            // The see-through slots of the scene wait while the reflection
            // draws its own.
            std::swap(s.transparent, s.sceneTransparent);
            // The scene mirrored in the calm surface, clipped to what is above it.
            const int tw = water->textureSize();
            const int th = std::max(16, tw * height / width);
            EnsureReflectionTarget(tw, th);
            glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
            glViewport(0, 0, tw, th);
            glClearColor(0.f, 0.f, 0.f, 0.f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            const float lvl = water->level();
            glm::mat4 mirror(1.f);
            mirror[1][1] = -1.f;
            mirror[3][1] = 2.f * lvl;
            View rv{proj * view * mirror, v.camPos, Vector4(0.f, 1.f, 0.f, -lvl + 0.05f)};
            DrawMeshes(meshes, rv, true, static_cast<float>(th) / (2.f * tanHalfFov));
            Phase("reflOpaque");
            DrawTransparent(rv);
            s.stats.reflectionPass = true;
            std::swap(s.transparent, s.sceneTransparent);
            Phase("reflection");
            glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
            glViewport(0, 0, sw, sh);
        }
        if (water) DrawWater(*water, v, sw, sh, reflective);
        // The sea is handed to the rasteriser threads now, so they shade it
        // while this thread works out the sky, the see-through things and
        // the spray drawn over it.
        glFlush();
        Phase("water");
        // The sky last among the solid things: it sits at the far plane, so
        // only the pixels nothing else covered are shaded.
        DrawSky(v.viewProj);
        Phase("sky");
        DrawTransparent(v);
        Phase("seeThrough");
        std::vector<ParticleSystem*> systems;
        for (ParticleSystem* p : ParticleSystem::active())
            if (p->isActiveAndEnabled() && p->particleCount() > 0) systems.push_back(p);
        if (!systems.empty()) DrawParticles(systems, v, view);
        Phase("spray");
        // What belongs to the scene itself, tested against its depth, at its resolution.
        for (auto& [id, overlay] : s.overlays) {
            if (id >= kLastSceneOverlay) break;
            glBindVertexArray(0);
            overlay(sw, sh);
        }
        ScreenBlur::DrawOver(sw, sh);
        Phase("sceneOverlays");
        if (offscreen) {
            // The interface is laid out and collected while the rasteriser
            // still fills the scene's target (the stretch onto the screen
            // waits for it), then drawn over the stretched scene.
            Draw2D::BeginRecording();
            DrawInterface(width, height, covered);
            Phase("layout");
            SceneTarget::Present(sw, sh, width, height);
            Phase("stretch");
            Draw2D::Replay();
            glUseProgram(0);
            Phase("interface");
            return;
        }
    }
    DrawInterface(width, height, covered);
    glUseProgram(0);
    Phase("interface");
}

Bitmap Renderer::ReadPixels(int width, int height) {
    Bitmap img(width, height);
    if (!GpuContext::current() || img.empty()) return img;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.data().data());
    img.FlipVertically();
    for (size_t i = 3; i < img.data().size(); i += 4) img.data()[i] = 255;
    return img;
}

const FrameStats& Renderer::stats() { return S().stats; }

void Renderer::SetSceneScale(float scale) { g_sceneScale = scale <= 0.f ? 0.f : std::clamp(scale, 0.25f, 1.f); }
float Renderer::sceneScale() { return g_sceneScale; }

int Renderer::AddOverlay(Overlay overlay, bool underInterface) {
    State& s = S();
    const int id = underInterface ? s.nextUnderOverlay++ : s.nextOverlay++;
    s.overlays.emplace(id, std::move(overlay));
    return id;
}

int Renderer::AddSceneOverlay(Overlay overlay) {
    State& s = S();
    const int id = s.nextSceneOverlay++;
    s.overlays.emplace(id, std::move(overlay));
    return id;
}

void Renderer::RemoveOverlay(int id) { S().overlays.erase(id); }

void Renderer::SetCoverTest(CoverTest test) { S().coverTest = std::move(test); }

void Renderer::SetPhaseHook(PhaseHook hook) { g_phaseHook = std::move(hook); }

}  // namespace engine
