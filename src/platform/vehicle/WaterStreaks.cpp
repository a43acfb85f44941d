/*
 * Lays streaks on the water around the chase camera and turns them into a mesh once a frame.
 * OnFrame makes the renderer if there is none, lets Step age the flecks and move spent ones to new
 * places, then has BuildMesh write a quad for the visible ones. Step must run first, since
 * BuildMesh reads the speed_, travel_ and flecks_ it leaves behind, and visibility_ decides
 * whether a mesh is built at all.
 */
#include "platform/vehicle/WaterStreaks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Water.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/WaterSurface.h"
#include "platform/vehicle/ChaseCamera.h"

namespace platform {

using namespace engine;

namespace {

// A soft dash: bright down the middle, thin at both ends.
TexturePtr StreakTexture() {
    static TexturePtr t = std::make_shared<Texture>("FoamStreak", [] {
        constexpr int W = 16, H = 64;
        Bitmap b(W, H);
        for (int y = 0; y < H; ++y) {
            const float v = (static_cast<float>(y) + 0.5f) / H;
            const float along = std::pow(std::sin(Mathf::PI * v), 0.8f);
            for (int x = 0; x < W; ++x) {
                const float u = (static_cast<float>(x) + 0.5f) / W * 2.f - 1.f;
                const float across = std::max(0.f, 1.f - u * u);
                b.Set(x, y, {245, 250, 255, static_cast<uint8_t>(255.f * along * across * across)});
            }
        }
        return b;
    });
    return t;
}

}  // namespace

float WaterStreaks::Rand01() { return XorShift32Unit(rng_); }

// water_ is set in EnsureRenderer, so a mesh built before that takes its heights from the physics
// water.
float WaterStreaks::SurfaceAt(float x, float z) const {
    if (const WaterSurface* w = water_.get()) return w->level() + w->HeightAt(x, z, Time::time());
    return Water::HeightAt(x, z);
}

void WaterStreaks::OnFirstActive() {
    chase_ = GetComponent<ChaseCamera>();
    if (!chase_) Log::Warning("WaterStreaks: {} has no ChaseCamera", objectName());
}

// With the default distances a fleck lands 2 to 38 m ahead, up to 3.4 m to either side at the near
// end and 19.6 m at the far end. Its height is left at the camera's; BuildMesh sets the real one.
void WaterStreaks::Place(Fleck& f, const Vector3& cam, const Vector3& ahead, bool anyAge) {
    const float d = nearDistance + (farDistance - nearDistance) * Rand01();
    const Vector3 side(ahead.z, 0.f, -ahead.x);
    const float reach = 2.5f + 0.45f * d;  // the view widens with distance
    f.position = cam + ahead * d + side * ((Rand01() * 2.f - 1.f) * reach);
    f.life = 0.6f + 0.8f * Rand01();
    // A fresh field gets mixed ages, or all its streaks would swell and fade together.
    f.age = anyAge ? f.life * Rand01() : 0.f;
    f.width = width * (0.6f + 0.8f * Rand01());
}

void WaterStreaks::Step(float dt) {
    if (dt <= 0.f) return;
    ChaseCamera* chase = chase_.get();
    GameObject* target = chase ? chase->target.get() : nullptr;
    // With no camera or no target body the speed stays zero, which hides the streaks.
    Vector3 v(0.f);
    if (target)
        if (const Rigidbody* rb = target->GetComponent<Rigidbody>()) v = rb->velocity();
    const Vector3 flat(v.x, 0.f, v.z);
    const float s = glm::length(flat);
    speed_ = s;
    // Below 1 m/s the last direction is kept, which also avoids dividing by zero.
    if (s > 1.f) travel_ = flat / s;
    // With the defaults 31 m/s gives (31 - 12) / 38 = 0.5. The 0.01 floor covers equal speeds.
    visibility_ = std::clamp((s - minSpeed) / std::max(fullSpeed - minSpeed, 0.01f), 0.f, 1.f);
    if (visibility_ <= 0.f) {
        flecks_.clear();  // nothing shown; a fresh field when the boat speeds up again
        return;
    }
    const Vector3 cam = transform()->position();
    Vector3 look = transform()->forward();
    look.y = 0.f;
    // A camera looking straight down has no level direction, so the boat's travel stands in.
    look = glm::length(look) > 1e-3f ? look / glm::length(look) : travel_;
    // Read before the resize, which would hide that the field was empty.
    const bool fresh = flecks_.empty();
    if (static_cast<int>(flecks_.size()) != count) flecks_.resize(static_cast<size_t>(std::max(count, 0)));
    for (Fleck& f : flecks_) {
        if (fresh) {
            Place(f, cam, look, true);
            continue;
        }
        f.age += dt;
        const Vector3 rel = f.position - cam;
        // Half the near distance, so a fleck just placed there doesn't count as behind.
        const bool behind = glm::dot(Vector3(rel.x, 0.f, rel.z), look) < nearDistance * 0.5f;
        if (f.age >= f.life || behind || glm::length(rel) > farDistance * 1.6f) Place(f, cam, look, false);
    }
}

void WaterStreaks::BuildMesh(Mesh& mesh) const {
    mesh.vertices.clear();
    mesh.indices.clear();
    mesh.submeshes.clear();
    // At 50 m/s the default shutter gives 3.5 m.
    const float length = std::max(minLength, speed_ * shutter);
    const Vector3 along = travel_ * (0.5f * length);
    const Vector3 across(travel_.z, 0.f, -travel_.x);
    for (const Fleck& f : flecks_) {
        // Each streak swells and thins over its life, so none pops in or out.
        const float w = 0.5f * f.width * std::sin(Mathf::PI * std::clamp(f.age / f.life, 0.f, 1.f));
        if (w <= 0.001f) continue;
        const unsigned b = static_cast<unsigned>(mesh.vertices.size());
        const Vector3 corners[4] = {f.position - along - across * w, f.position - along + across * w,
                                    f.position + along - across * w, f.position + along + across * w};
        const Vector2 uv[4] = {{0.f, 0.f}, {1.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}};
        for (int k = 0; k < 4; ++k) {
            Vector3 p = corners[k];
            // The corners take their heights one by one, so a long streak bends with the waves.
            p.y = SurfaceAt(p.x, p.z) + lift;
            mesh.vertices.push_back({p, {0.f, 1.f, 0.f}, uv[k]});
        }
        // Both triangles wind the same way.
        mesh.indices.insert(mesh.indices.end(), {b, b + 2, b + 1, b + 1, b + 2, b + 3});
    }
    mesh.submeshes.push_back({0, static_cast<unsigned>(mesh.indices.size())});
    mesh.RecomputeBounds();
    mesh.MarkDirty();
}

void WaterStreaks::EnsureRenderer() {
    if (renderer_) return;
    water_ = WaterSurface::main();
    GameObject* g = World::Get().CreateObject("WaterStreaks");
    band_ = g;
    mesh_ = std::make_shared<Mesh>("WaterStreaks");
    Material m;
    m.color = {1.f, 1.f, 1.f, 0.f};
    m.texture = StreakTexture();
    m.emission = 0.8f;
    m.specular = 0.f;
    auto* r = g->AddComponent<MeshRenderer>(mesh_, std::vector<Material>{m});
    r->castsReflection = false;
    renderer_ = r;
}

void WaterStreaks::OnFrame() {
    if (!Renderer::ready()) return;
    EnsureRenderer();
    Step(Time::deltaTime());
    MeshRenderer* r = renderer_.get();
    if (!r) return;
    r->SetEnabled(visibility_ > 0.f);
    if (visibility_ <= 0.f) return;
    Vector4 c = r->GetColor(0);
    c.a = std::min(maxAlpha * visibility_, 0.98f);  // see-through: drawn after the solid scene
    r->SetColor(0, c);
    BuildMesh(*mesh_);
}

void WaterStreaks::OnDeactivate() {
    // The renderer's object sits at the scene root, so it has to be switched off by hand.
    if (MeshRenderer* r = renderer_.get()) r->SetEnabled(false);
    flecks_.clear();
}

void WaterStreaks::OnDestroyed() {
    // Not a child of the camera, so it would outlive this component.
    if (GameObject* g = band_.get()) World::Get().Destroy(g);
}

}  // namespace platform
