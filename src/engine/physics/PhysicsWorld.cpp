// The physics world's life and registration, and the Physics calls that
// reach it.
#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

namespace {

// The respawn layer exists as soon as physics is linked in.
const bool kLayersDefined = [] {
    Layers::Define(Physics::kIgnoreCollisionLayer, "IgnoreCollision");
    return true;
}();

}  // namespace

Settings& Config() {
    static Settings s;
    return s;
}

PhysicsWorld::PhysicsWorld() {
    (void)kLayersDefined;
    // Pools sized for a race (a few boats, a few dozen touching pairs);
    // past them Bullet takes memory from the heap. The default pools
    // would touch megabytes at start-up.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 512;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    // A moving body's broadphase bounds reach a body's size ahead, so a
    // boat re-files itself every few steps rather than every step.
    broadphase_->setVelocityPrediction(1.f);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ =
        std::make_unique<StepWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setForceUpdateAllAabbs(false);
    // Contacts are found where bodies are after the step, so their
    // broadphase bounds need not also cover where they were before it.
    world_->getDispatchInfo().m_useContinuous = false;
    dispatcher_->setNearCallback(&PhysicsWorld::NearCallback);
}

void PhysicsWorld::Register(Rigidbody* rb) {
    Attach();
    if (FindBody(rb)) return;
    auto rec = std::make_unique<BodyRec>();
    rec->rb = rb;
    bodies_.push_back(std::move(rec));
    dirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody* rb) {
    auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](auto& b) { return b->rb == rb; });
    if (it == bodies_.end()) return;
    Teardown();
    bodies_.erase(it);
    dirty_ = true;
}

void PhysicsWorld::Register(Collider* c) {
    Attach();
    if (FindCollider(c)) return;
    auto rec = std::make_unique<ColliderRec>();
    rec->collider = c;
    rec->kind = c->shape();
    rec->transform = c->transform();
    c->physicsRecord_ = rec.get();
    colliders_.push_back(std::move(rec));
    dirty_ = true;
}

void PhysicsWorld::Unregister(Collider* c) {
    auto it = std::find_if(colliders_.begin(), colliders_.end(), [&](auto& r) { return r->collider == c; });
    if (it == colliders_.end()) return;
    c->physicsRecord_ = nullptr;
    Teardown();
    colliders_.erase(it);
    std::erase_if(pairs_, [&](const Pair& p) { return p.a == c || p.b == c; });
    dirty_ = true;
}

Rigidbody* PhysicsWorld::OwnerOf(const Collider* c) {
    if (dirty_) Rebuild();
    const ColliderRec* r = FindCollider(c);
    return r && r->body ? r->body->rb : nullptr;
}

void PhysicsWorld::OnObjectDestroying(GameObject& g) {
    // Components are unregistered on deactivation; this is the safety net.
    for (auto& c : g.components()) {
        if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) Unregister(rb);
        if (auto* col = dynamic_cast<Collider*>(c.get())) Unregister(col);
    }
}

namespace physics_internal {
void Register(Rigidbody* b) { PhysicsWorld::Get().Register(b); }
void Unregister(Rigidbody* b) { PhysicsWorld::Get().Unregister(b); }
void Register(Collider* c) { PhysicsWorld::Get().Register(c); }
void Unregister(Collider* c) { PhysicsWorld::Get().Unregister(c); }
Rigidbody* OwnerOf(const Collider* c) { return PhysicsWorld::Get().OwnerOf(c); }
}  // namespace physics_internal

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

Vector3 Physics::gravity() { return Config().gravity; }
void Physics::SetGravity(const Vector3& g) { Config().gravity = g; }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    auto& m = Config().ignore;
    const uint32_t ba = 1u << b, bb = 1u << a;
    if (ignore) {
        m[static_cast<size_t>(a)] |= ba;
        m[static_cast<size_t>(b)] |= bb;
    } else {
        m[static_cast<size_t>(a)] &= ~ba;
        m[static_cast<size_t>(b)] &= ~bb;
    }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (Config().ignore[static_cast<size_t>(a)] >> b) & 1u;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                      int layerMask, bool includeTriggers) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, &hit, layerMask, includeTriggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      bool includeTriggers) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, nullptr, layerMask, includeTriggers);
}

bool Physics::RaycastStatic(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                            int layerMask) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, &hit, layerMask, false, true);
}

bool Physics::AnyStaticInBox(const Vector3& lo, const Vector3& hi) {
    return PhysicsWorld::Get().AnyStaticInBox(lo, hi);
}

bool Physics::AnySolidInBox(const Vector3& lo, const Vector3& hi, const Rigidbody* ignore) {
    return PhysicsWorld::Get().AnySolidInBox(lo, hi, ignore);
}

bool Physics::SolidBoundsInBox(const Vector3& lo, const Vector3& hi, const Rigidbody* ignore,
                               std::vector<std::pair<Vector3, Vector3>>& out) {
    return PhysicsWorld::Get().SolidBoundsInBox(lo, hi, ignore, out);
}

void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }
void Physics::ResetSettings() { Config() = Settings{}; }
int Physics::bodyCount() { return PhysicsWorld::Get().bodyCount(); }
int Physics::colliderCount() { return PhysicsWorld::Get().colliderCount(); }

}  // namespace engine
