/*
 * Records where the stern has been as a queue of samples, newest first, and rebuilds a strip of
 * quads from it each frame. Step measures speed and heading from the object's own movement, so no
 * body is needed, then ages, drops and adds samples. BuildMesh widens and fades each sample by its
 * age and joins neighbours unless the wake broke off between them. The drawn object is not a child
 * of the boat, so activation and destruction are passed on to it by hand.
 */
#include "platform/vehicle/BoatWake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Water.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/WaterSurface.h"
#include "platform/vehicle/HullVehicle.h"

namespace platform {

using namespace engine;

namespace {

// A move this much longer than the speed explains is a respawn, not travel.
constexpr float kTeleportSlack = 4.f;

// Across (u, left to right): a bright line at each edge and churned water
// down the middle; along (v, new to old) it fades, the middle sooner. Broken
// into patches of foam so it reads as water, not as a sheet.
TexturePtr FoamTexture() {
    // Made on first use and shared by all wakes. The fixed seed gives the same picture every run.
    static TexturePtr t = std::make_shared<Texture>("WakeFoam", [] {
        constexpr int W = 64, H = 128, CX = 8, CY = 24;  // noise cells across and along
        float cells[CY + 1][CX + 1];
        uint32_t n = 0x3A7Eu;
        for (auto& row : cells)
            for (float& c : row) c = XorShift32Unit(n);
        // Smooth noise: blends the four random corners around a point. The grid has one more
        // corner than cells each way, and the cell index is capped, so v = 1 reads the far edge of
        // the last cell instead of running past the array.
        auto patches = [&](float u, float v) {
            const float x = u * CX, y = v * CY;
            const int i = std::min(static_cast<int>(x), CX - 1), j = std::min(static_cast<int>(y), CY - 1);
            const float fx = Mathf::SmoothStep(0.f, 1.f, x - static_cast<float>(i));
            const float fy = Mathf::SmoothStep(0.f, 1.f, y - static_cast<float>(j));
            const float top = cells[j][i] + (cells[j][i + 1] - cells[j][i]) * fx;
            const float bottom = cells[j + 1][i] + (cells[j + 1][i + 1] - cells[j + 1][i]) * fx;
            return top + (bottom - top) * fy;
        };
        Bitmap b(W, H);
        for (int y = 0; y < H; ++y) {
            const float v = static_cast<float>(y) / (H - 1);
            const float fade = std::pow(1.f - v, 1.3f);
            for (int x = 0; x < W; ++x) {
                const float u = (static_cast<float>(x) + 0.5f) / W;
                auto bump = [](float d, float w) { return std::exp(-(d * d) / (w * w)); };
                // The edge lines peak at 0.15 and 0.85, a little inside the band, so they fade out
                // before its border.
                const float arms = 0.9f * (bump(u - 0.15f, 0.07f) + bump(u - 0.85f, 0.07f));
                const float churn = 0.55f * bump(u - 0.5f, 0.22f) * (1.f - v) * (1.f - v);
                const float foam = 0.35f + 0.65f * patches(u, v) + 0.1f * XorShift32Unit(n);
                const float a = std::clamp((arms + churn) * fade * foam, 0.f, 1.f);
                b.Set(x, y, {245, 250, 255, static_cast<uint8_t>(a * 235.f)});
            }
        }
        return b;
    });
    return t;
}

}  // namespace

Vector3 BoatWake::Stern() const { return transform()->TransformPoint({0.f, 0.f, sternOffset}); }

// Prefers the drawn surface, so the foam lies on the waves that are seen; without one it uses the
// physics water.
float BoatWake::SurfaceAt(float x, float z) const {
    if (const WaterSurface* w = water_.get()) return w->level() + w->HeightAt(x, z, Time::time());
    return Water::HeightAt(x, z);
}

bool BoatWake::OnWater() const {
    if (const HullVehicle* hull = GetComponent<HullVehicle>()) {
        // Only the rear contacts count, since the wake starts at the stern: a boat with its bow in
        // the air still leaves one.
        for (int i : {HullVehicle::RearLeft, HullVehicle::RearRight})
            if (const HullContactPoint* p = hull->contactPoints[static_cast<size_t>(i)].get(); p && p->onWater)
                return true;
        return false;
    }
    // A boat without a hull model (traffic): on the water while it sits on it.
    const Vector3 s = Stern();
    return std::fabs(s.y - Water::HeightAt(s.x, s.z)) < 1.2f;
}

void BoatWake::Step(float dt) {
    if (dt <= 0.f) return;  // paused: the foam holds still
    const Vector3 pos = transform()->position();
    // The first step after activation has no earlier place to measure from, so it counts as no
    // movement.
    if (!seen_) {
        seen_ = true;
        lastPos_ = pos;
    }
    Vector3 d = pos - lastPos_;
    d.y = 0.f;
    lastPos_ = pos;
    const float dist = glm::length(d);
    // At 30 m/s and a step of 0.02 s, up to 5.2 m counts as travel. A longer move resets the speed
    // and breaks the band, so no foam is stretched across the gap.
    const bool jumped = dist > speed_ * dt * 2.f + kTeleportSlack;
    if (jumped) {
        speed_ = 0.f;
    } else {
        speed_ += (dist / dt - speed_) * (1.f - std::exp(-8.f * dt));
        // A boat at rest keeps its last heading; dividing by a tiny distance would give a
        // meaningless one.
        if (dist > 1e-4f) heading_ = d / dist;
    }

    // All samples share one lifetime and age together, so the oldest is at the back and checking
    // that end is enough.
    for (Sample& s : samples_) s.age += dt;
    while (!samples_.empty() && samples_.back().age >= lifetime) samples_.pop_back();

    const bool was = emitting_;
    emitting_ = !jumped && speed_ >= minSpeed && OnWater();
    if (!emitting_) {
        if (!samples_.empty()) samples_.front().joined = false;  // the band ends here
        return;
    }
    const Vector3 stern = Stern();
    // Widens the gap at high speed so that maxSamples still cover the whole lifetime. With the
    // defaults, 40 m/s gives 40 * 3 / 64 = 1.875 m, while below 32 m/s the spacing of 1.5 m
    // decides.
    const float gap = std::max(spacing, speed_ * lifetime / static_cast<float>(std::max(maxSamples, 2)));
    Vector3 lastCentre = samples_.empty() ? stern : samples_.front().centre;
    // Levels the two points so that bobbing on waves does not count as distance.
    lastCentre.y = stern.y;
    // A wake that has just started stores a sample at once, which gives BuildMesh a joined front
    // to attach the live row to.
    const bool due = !was || samples_.empty() || glm::length(stern - lastCentre) >= gap;
    if (!due) return;
    const float k = std::clamp((speed_ - minSpeed) / std::max(fullSpeed - minSpeed, 0.01f), 0.f, 1.f);
    Sample s;
    s.centre = stern;
    // The level heading turned a quarter to the right: heading +z gives +x.
    s.side = Vector3(heading_.z, 0.f, -heading_.x);
    s.strength = 0.3f + 0.7f * k;
    s.spread = std::min(maxSpread, spreadShare * speed_);
    s.joined = true;
    samples_.push_front(s);
    while (static_cast<int>(samples_.size()) > maxSamples) samples_.pop_back();
}

void BoatWake::BuildMesh(Mesh& mesh) const {
    mesh.vertices.clear();
    mesh.indices.clear();
    mesh.submeshes.clear();
    // The rows from the stern back: the live one at the stern while the
    // boat leaves wake, then the stored ones.
    auto row = [&](const Vector3& centre, const Vector3& side, float halfWidth, float v) {
        // Writes the left vertex, then the right; link depends on this order and on two vertices a
        // row. Each vertex takes its own water height, so the band bends with the waves across its
        // width too.
        for (float s : {-1.f, 1.f}) {
            Vector3 p = centre + side * (s * halfWidth);
            p.y = SurfaceAt(p.x, p.z) + lift;
            mesh.vertices.push_back({p, {0.f, 1.f, 0.f}, {s < 0.f ? 0.f : 1.f, v}});
        }
    };
    // The result is the texture's v, where 1 is fully faded. A full-strength sample runs from 0 to
    // 1 over its life; one of strength 0.3 starts at 0.7, already faint.
    auto shade = [&](const Sample& s) { return std::clamp(1.f - (1.f - s.age / lifetime) * s.strength, 0.f, 1.f); };
    auto width = [&](const Sample& s) { return beam * 0.5f + s.spread * s.age; };
    // Joins the last two rows with two triangles, so it may only be called once two rows are
    // written.
    auto link = [&]() {
        const unsigned b = static_cast<unsigned>(mesh.vertices.size()) - 4;
        mesh.indices.insert(mesh.indices.end(), {b, b + 2, b + 1, b + 1, b + 2, b + 3});
    };
    bool linkable = false;  // a row was just written that the next one may join
    if (emitting_ && !samples_.empty() && samples_.front().joined) {
        // Keeps the band attached to the stern between stored samples. Its width and shade are
        // those of a sample of age 0.
        row(Stern(), Vector3(heading_.z, 0.f, -heading_.x), beam * 0.5f, 1.f - samples_.front().strength);
        linkable = true;
    }
    for (const Sample& s : samples_) {
        row(s.centre, s.side, width(s), shade(s));
        // A sample that is not joined still writes its row, but the gap to the newer one stays
        // open; older samples can join on behind it.
        if (linkable && s.joined) link();
        linkable = true;
    }
    mesh.submeshes.push_back({0, static_cast<unsigned>(mesh.indices.size())});
    mesh.RecomputeBounds();
    mesh.MarkDirty();
}

void BoatWake::EnsureRenderer() {
    if (renderer_) return;
    water_ = WaterSurface::main();
    GameObject* g = World::Get().CreateObject("Wake " + objectName());
    band_ = g;
    mesh_ = std::make_shared<Mesh>("Wake");
    Material m;
    m.color = {1.f, 1.f, 1.f, 0.95f};  // see-through: drawn after the solid scene
    m.texture = FoamTexture();
    m.emission = 0.8f;  // foam stays white in the shade
    m.specular = 0.f;
    auto* r = g->AddComponent<MeshRenderer>(mesh_, std::vector<Material>{m});
    r->castsReflection = false;
    renderer_ = r;
}

void BoatWake::OnFrame() {
    // Must come before the rest: without a renderer neither the object nor the trail is made.
    if (!Renderer::ready()) return;
    EnsureRenderer();
    Step(Time::deltaTime());
    if (mesh_) BuildMesh(*mesh_);
}

void BoatWake::OnActivate() {
    if (GameObject* g = band_.get()) g->SetActive(true);
}

// Forgets the trail and the last place, so a boat switched on again elsewhere starts a new band
// there.
void BoatWake::OnDeactivate() {
    if (GameObject* g = band_.get()) g->SetActive(false);
    samples_.clear();
    seen_ = false;
    emitting_ = false;
}

// The band lives at the scene root and would otherwise outlast its boat.
void BoatWake::OnDestroyed() {
    if (GameObject* g = band_.get()) World::Get().Destroy(g);
}

}  // namespace platform
