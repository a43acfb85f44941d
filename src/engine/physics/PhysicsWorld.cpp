// The simulation behind Rigidbody, the colliders and Physics: a Bullet
// discrete dynamics world mirrored from the scene every fixed step.
//
// Each step: (1) rebuild the Bullet objects when bodies or colliders came,
// went or changed shape; (2) push script moves of transforms and the bodies'
// velocities and pending forces into Bullet; (3) step; (4) write poses and
// velocities back, apply drag; (5) compare the touching collider pairs with
// the previous step's and deliver enter / stay / exit callbacks.
//
// Script moves are found by comparing each transform's pose with the pose
// the physics last saw or wrote (Transform::hasChanged alone is not enough
// when a renderer also clears it).
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/AabbGrid.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// Layers outside 0..31 are in no mask.
bool InMask(int mask, int layer) { return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(mask) >> layer) & 1u); }

constexpr float kContactSlop = 0.02f;  // points this close count as touching
constexpr float kRayFar = 100000.f;
// Rays over more grid cells than this walk Bullet's broadphase instead.
constexpr int kRayGridCells = 64;

struct Settings {
    Vector3 gravity{0.f, -9.81f, 0.f};
    std::array<uint32_t, 32> ignore{};  // bit b of ignore[a]: layers a and b do not collide
};
Settings& Config() {
    static Settings s;
    return s;
}

// The respawn layer exists as soon as physics is linked in.
const bool kLayersDefined = [] {
    Layers::Define(Physics::kIgnoreCollisionLayer, "IgnoreCollision");
    return true;
}();

}  // namespace

class PhysicsWorld : public WorldSystem {
public:
    // Never destroyed: components may still unregister while the process
    // tears its other singletons down.
    static PhysicsWorld& Get() {
        static PhysicsWorld* w = new PhysicsWorld;
        return *w;
    }

    struct BodyRec;
    struct ColliderRec {
        Collider* collider = nullptr;
        const Transform* transform = nullptr;       // the collider's, fixed for its life
        BodyRec* body = nullptr;                    // owner, or null when static
        int childIndex = -1;                        // index in the owner's compound (solid colliders)
        std::shared_ptr<btCollisionShape> shape;    // triangle meshes are shared
        std::unique_ptr<btCollisionObject> object;  // statics and triggers
        std::array<float, 4> params{};
        Vector3 scale{1.f};
        bool trigger = false;
        Vector3 pos{0.f};  // world pose (own object) or pose in the body frame (compound child)
        Quaternion rot{1.f, 0.f, 0.f, 0.f};
        // The transform's pose version when its pose and scale were last read.
        std::optional<uint32_t> poseSeen, scaleSeen;
        Vector3 centerSeen{0.f};
    };
    struct BodyRec {
        Rigidbody* rb = nullptr;
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<btCompoundShape> compound;
        std::vector<ColliderRec*> solids;
        bool kinematic = false;
        bool asleep = false;  // left out of the simulation (Rigidbody::sleeping)
        float mass = 1.f;
        Vector3 com{0.f};      // centre of mass as set on the component
        Vector3 comBody{0.f};  // centre of mass in the unscaled body frame
        Vector3 lastPos{0.f};
        Quaternion lastRot{1.f, 0.f, 0.f, 0.f};
        btVector3 inertia{1, 1, 1};
        Vector3 stepVelocity{0.f};  // velocity going into the last step (contact reports)
    };
    // User index of Bullet objects: which record the user pointer names.
    static constexpr int kBodyTag = 1, kColliderTag = 2;

    void Register(Rigidbody* rb) {
        Attach();
        if (FindBody(rb)) return;
        auto rec = std::make_unique<BodyRec>();
        rec->rb = rb;
        bodies_.push_back(std::move(rec));
        dirty_ = true;
    }
    void Unregister(Rigidbody* rb) {
        auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](auto& b) { return b->rb == rb; });
        if (it == bodies_.end()) return;
        Teardown();
        bodies_.erase(it);
        dirty_ = true;
    }
    void Register(Collider* c) {
        Attach();
        if (FindCollider(c)) return;
        auto rec = std::make_unique<ColliderRec>();
        rec->collider = c;
        rec->transform = c->transform();
        c->physicsRecord_ = rec.get();
        colliders_.push_back(std::move(rec));
        dirty_ = true;
    }
    void Unregister(Collider* c) {
        auto it = std::find_if(colliders_.begin(), colliders_.end(), [&](auto& r) { return r->collider == c; });
        if (it == colliders_.end()) return;
        c->physicsRecord_ = nullptr;
        Teardown();
        colliders_.erase(it);
        std::erase_if(pairs_, [&](const Pair& p) { return p.a == c || p.b == c; });
        dirty_ = true;
    }
    Rigidbody* OwnerOf(const Collider* c) {
        if (dirty_) Rebuild();
        const ColliderRec* r = FindCollider(c);
        return r && r->body ? r->body->rb : nullptr;
    }

    void OnPhysicsSimulate(float step) override;
    void OnObjectDestroying(GameObject& g) override {
        // Components are unregistered on deactivation; this is the safety net.
        for (auto& c : g.components()) {
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) Unregister(rb);
            if (auto* col = dynamic_cast<Collider*>(c.get())) Unregister(col);
        }
    }

    bool Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, RaycastHit* hit, int layerMask,
                 bool includeTriggers, bool staticOnly = false);
    bool AnyStaticInBox(const Vector3& lo, const Vector3& hi) {
        if (dirty_) Rebuild();
        if (gridDirty_) BuildRayIndex();
        if (const std::optional<bool> any = solids_.grid.AnyOverlap(lo, hi, kRayGridCells)) return *any;
        struct Callback : btBroadphaseAabbCallback {
            bool found = false;
            bool process(const btBroadphaseProxy* proxy) override {
                auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (o->getUserIndex() == kColliderTag) {
                    auto* r = static_cast<const ColliderRec*>(o->getUserPointer());
                    if (!r->body && !r->trigger) found = true;
                }
                return !found;
            }
        } cb;
        broadphase_->aabbTest(ToBt(lo), ToBt(hi), cb);
        return cb.found;
    }
    // Calls f(min, max) with the broadphase bounds of each body with solid
    // colliders, other than `ignore`, overlapping the box, until f says stop.
    template <class F>
    void BodiesInBox(const Vector3& lo, const Vector3& hi, const Rigidbody* ignore, F&& f) const {
        const btVector3 blo = ToBt(lo), bhi = ToBt(hi);
        for (const btCollisionObject* o : solids_.moving) {
            const auto* b = static_cast<const BodyRec*>(o->getUserPointer());
            if (b->rb == ignore || b->solids.empty()) continue;
            const btBroadphaseProxy* p = o->getBroadphaseHandle();
            if (!p) continue;  // parked (Rigidbody::sleeping)
            if (TestAabbAgainstAabb2(blo, bhi, p->m_aabbMin, p->m_aabbMax) &&
                !f(FromBt(p->m_aabbMin), FromBt(p->m_aabbMax)))
                return;
        }
    }
    bool AnySolidInBox(const Vector3& lo, const Vector3& hi, const Rigidbody* ignore) {
        if (dirty_) Rebuild();
        if (gridDirty_) BuildRayIndex();
        const std::optional<bool> any = solids_.grid.AnyOverlap(lo, hi, kRayGridCells);
        if (!any || *any) return true;  // too wide a box to ask: say yes
        bool found = false;
        BodiesInBox(lo, hi, ignore, [&](const Vector3&, const Vector3&) {
            found = true;
            return false;  // one is enough
        });
        return found;
    }
    bool SolidBoundsInBox(const Vector3& lo, const Vector3& hi, const Rigidbody* ignore,
                          std::vector<std::pair<Vector3, Vector3>>& out) {
        if (dirty_) Rebuild();
        if (gridDirty_) BuildRayIndex();
        boxScratch_.clear();
        if (!solids_.grid.CollectOverlaps(lo, hi, kRayGridCells, boxScratch_)) return false;
        for (const AabbGrid::Box& b : boxScratch_) out.emplace_back(b.lo, b.hi);
        BodiesInBox(lo, hi, ignore, [&](const Vector3& bl, const Vector3& bh) {
            out.emplace_back(bl, bh);
            return true;
        });
        return true;
    }
    void SyncTransforms() {
        if (dirty_) Rebuild();
        PushPoses(Time::fixedDeltaTime(), false);
    }
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int colliderCount() const { return static_cast<int>(colliders_.size()); }

    bool ShouldCollide(const btCollisionObject* a, const btCollisionObject* b) const;

private:
    PhysicsWorld() {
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
        world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                           config_.get());
        world_->setForceUpdateAllAabbs(false);
        // Contacts are found where bodies are after the step, so their
        // broadphase bounds need not also cover where they were before it.
        world_->getDispatchInfo().m_useContinuous = false;
        dispatcher_->setNearCallback(&PhysicsWorld::NearCallback);
    }

    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
        auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        const bool collide = Get().ShouldCollide(a, b);
        // Trigger boxes against boxes need only an overlap test, not contacts.
        if (!collide || Get().BoxTriggerOverlap(a, b)) {
            if (pair.m_algorithm) {
                btManifoldArray manifolds;
                pair.m_algorithm->getAllContactManifolds(manifolds);
                for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
            }
            return;
        }
        btCollisionDispatcher::defaultNearCallback(pair, d, info);
    }

    void Attach() { World::Get().AddSystem(this); }

    // A box (or a body of boxes) meeting a trigger box: answers whether this
    // pair was handled here, noting the touching colliders for the step's
    // trigger callbacks.
    bool BoxTriggerOverlap(const btCollisionObject* a, const btCollisionObject* b);
    std::vector<std::pair<ColliderRec*, ColliderRec*>> triggerTouches_;  // this step's

    BodyRec* FindBody(const Rigidbody* rb) const {
        for (auto& b : bodies_)
            if (b->rb == rb) return b.get();
        return nullptr;
    }
    static ColliderRec* FindCollider(const Collider* c) {
        auto* r = static_cast<ColliderRec*>(c->physicsRecord_);
        return r && r->collider == c ? r : nullptr;
    }

    // Removes every Bullet object (records stay).
    void Teardown() {
        solids_.Clear();
        triggers_.Clear();
        gridDirty_ = true;
        for (auto& r : colliders_) {
            if (r->object) world_->removeCollisionObject(r->object.get());
            r->object.reset();
            r->shape.reset();
            r->body = nullptr;
            r->childIndex = -1;
        }
        for (auto& b : bodies_) {
            if (b->body) world_->removeRigidBody(b->body.get());
            b->body.reset();
            b->compound.reset();
            b->solids.clear();
        }
    }

    std::shared_ptr<btCollisionShape> MakeShape(ColliderRec& r, bool onBody);
    // Triangle meshes by content and scale: the course's many equal buoys
    // share one tree, kept while some collider uses it.
    struct MeshShape {
        btTriangleMesh mesh;
        std::unique_ptr<btBvhTriangleMeshShape> shape;
    };
    std::unordered_map<uint64_t, std::shared_ptr<MeshShape>> meshShapes_;
    void Rebuild();
    void BuildBody(BodyRec& b);
    bool ShapeChanged(ColliderRec& r) const {
        const Collider* c = r.collider;
        const std::array<float, 4> p = c->ShapeParams();
        if (p[0] != r.params[0] || p[1] != r.params[1] || p[2] != r.params[2] || p[3] != r.params[3] ||
            c->isTrigger != r.trigger)
            return true;
        const Transform* t = r.transform;
        if (r.scaleSeen == t->poseVersion()) return false;
        r.scaleSeen = t->poseVersion();
        return t->lossyScale() != r.scale;
    }
    void PushPoses(float step, bool forStep);
    void PullPoses(float step);
    void CollectContacts();

    struct Pair {
        Collider* a;
        Collider* b;
        bool trigger;
        Collision forA, forB;
    };
    void Deliver(const std::vector<Pair>& entered, const std::vector<Pair>& stayed, const std::vector<Pair>& exited);

    ColliderRec* Resolve(const btCollisionObject* o, int childIndex) const {
        if (o->getUserIndex() == kColliderTag) return static_cast<ColliderRec*>(o->getUserPointer());
        auto* b = static_cast<BodyRec*>(o->getUserPointer());
        if (b->solids.empty()) return nullptr;
        if (childIndex >= 0 && childIndex < static_cast<int>(b->solids.size()))
            return b->solids[static_cast<size_t>(childIndex)];
        return b->solids.front();
    }
    const BodyRec* BodyOf(const btCollisionObject* o) const {
        if (o->getUserIndex() == kBodyTag) return static_cast<const BodyRec*>(o->getUserPointer());
        return static_cast<const ColliderRec*>(o->getUserPointer())->body;
    }
    int LayerOf(const btCollisionObject* o) const {
        if (o->getUserIndex() == kBodyTag) {
            auto* b = static_cast<const BodyRec*>(o->getUserPointer());
            return b->solids.empty() ? 0 : b->solids.front()->collider->gameObject()->layer();
        }
        return static_cast<const ColliderRec*>(o->getUserPointer())->collider->gameObject()->layer();
    }

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<BodyRec>> bodies_;
    std::vector<std::unique_ptr<ColliderRec>> colliders_;
    std::vector<Pair> pairs_;  // touching pairs of the last step, in discovery order
    bool dirty_ = true;
    // Ray and box queries: the static colliders in grids (solid ones and
    // triggers apart, most rays ignore triggers), what moves in lists.
    struct RayIndex {
        AabbGrid grid;
        std::vector<btCollisionObject*> statics;  // by grid id
        std::vector<btCollisionObject*> moving;
        void Clear() {
            grid.Clear();
            statics.clear();
            moving.clear();
        }
    };
    void BuildRayIndex();
    RayIndex solids_, triggers_;
    bool gridDirty_ = true;
    std::vector<AabbGrid::Box> boxScratch_;
};

void PhysicsWorld::BuildRayIndex() {
    gridDirty_ = false;
    solids_.Clear();
    triggers_.Clear();
    std::vector<AabbGrid::Box> solidBoxes, triggerBoxes;
    for (auto& r : colliders_) {
        if (!r->object) continue;
        const btBroadphaseProxy* p = r->object->getBroadphaseHandle();
        if (!p) continue;
        RayIndex& index = r->trigger ? triggers_ : solids_;
        if (r->body) {
            index.moving.push_back(r->object.get());
            continue;
        }
        auto& boxes = r->trigger ? triggerBoxes : solidBoxes;
        boxes.push_back({FromBt(p->m_aabbMin), FromBt(p->m_aabbMax), static_cast<int>(index.statics.size())});
        index.statics.push_back(r->object.get());
    }
    // Every body, parked ones too (queries skip them while they have no
    // broadphase handle).
    for (auto& b : bodies_)
        if (b->body) solids_.moving.push_back(b->body.get());
    solids_.grid.Build(solidBoxes);
    triggers_.grid.Build(triggerBoxes);
}

// ---------------------------------------------------------------- building

namespace {
// A hash of a mesh's bytes and its scale (the library's byte hash, eight
// bytes at a time).
uint64_t MeshKey(const std::vector<Vector3>& v, const std::vector<uint32_t>& ix, const Vector3& scale) {
    auto bytes = [](const void* data, size_t n) {
        return std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(data), n));
    };
    uint64_t h = bytes(&scale, sizeof scale);
    auto mix = [&h](uint64_t x) { h ^= x + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    mix(v.size());
    mix(ix.size());
    mix(bytes(v.data(), v.size() * sizeof(Vector3)));
    mix(bytes(ix.data(), ix.size() * sizeof(uint32_t)));
    return h;
}
}  // namespace

std::shared_ptr<btCollisionShape> PhysicsWorld::MakeShape(ColliderRec& r, bool onBody) {
    Collider* c = r.collider;
    const Vector3 s = glm::abs(c->transform()->lossyScale());
    switch (c->shape()) {
        case Collider::Shape::Box: {
            const Vector3 half = 0.5f * static_cast<BoxCollider*>(c)->size * s;
            return std::make_unique<btBoxShape>(ToBt(glm::max(half, Vector3(0.001f))));
        }
        case Collider::Shape::Sphere: {
            const float rad = static_cast<SphereCollider*>(c)->radius * std::max({s.x, s.y, s.z});
            return std::make_unique<btSphereShape>(std::max(rad, 0.001f));
        }
        case Collider::Shape::Capsule: {
            auto* cap = static_cast<CapsuleCollider*>(c);
            const int axis = std::clamp(cap->direction, 0, 2);
            const float along = s[axis];
            const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            const float rad = std::max(cap->radius * across, 0.001f);
            const float mid = std::max(cap->height * along - 2.f * rad, 0.f);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(rad, mid);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(rad, mid);
            return std::make_unique<btCapsuleShape>(rad, mid);
        }
        case Collider::Shape::Mesh: {
            auto* mc = static_cast<MeshCollider*>(c);
            if (mc->vertices().empty()) return nullptr;
            if (mc->convex || onBody || mc->indices().size() < 3) {
                auto hull = std::make_unique<btConvexHullShape>();
                for (const Vector3& v : mc->vertices()) hull->addPoint(ToBt(v * s), false);
                hull->recalcLocalAabb();
                return hull;
            }
            const auto& v = mc->vertices();
            const auto& ix = mc->indices();
            const uint64_t key = MeshKey(v, ix, s);
            if (auto it = meshShapes_.find(key); it != meshShapes_.end())
                return std::shared_ptr<btCollisionShape>(it->second, it->second->shape.get());
            auto made = std::make_shared<MeshShape>();
            for (size_t i = 0; i + 2 < ix.size(); i += 3) {
                if (ix[i] >= v.size() || ix[i + 1] >= v.size() || ix[i + 2] >= v.size()) continue;
                made->mesh.addTriangle(ToBt(v[ix[i]] * s), ToBt(v[ix[i + 1]] * s), ToBt(v[ix[i + 2]] * s));
            }
            if (made->mesh.getNumTriangles() == 0) return nullptr;
            made->shape = std::make_unique<btBvhTriangleMeshShape>(&made->mesh, true);
            meshShapes_[key] = made;
            return std::shared_ptr<btCollisionShape>(made, made->shape.get());
        }
    }
    return nullptr;
}

void PhysicsWorld::Rebuild() {
    Teardown();
    dirty_ = false;
    std::unordered_map<const GameObject*, BodyRec*> byObject;
    for (auto& b : bodies_) byObject[b->rb->gameObject()] = b.get();

    for (auto& rp : colliders_) {
        ColliderRec& r = *rp;
        Collider* c = r.collider;
        for (Transform* t = c->transform(); t; t = t->parent())
            if (auto it = byObject.find(t->gameObject()); it != byObject.end()) {
                r.body = it->second;
                break;
            }
        r.params = c->ShapeParams();
        r.trigger = c->isTrigger;
        r.scale = c->transform()->lossyScale();
        r.scaleSeen = c->transform()->poseVersion();
        r.poseSeen.reset();
        r.shape = MakeShape(r, r.body != nullptr);
        if (!r.shape) continue;
        r.shape->setUserPointer(&r);
        if (r.body && !r.trigger) {
            r.childIndex = static_cast<int>(r.body->solids.size());
            r.body->solids.push_back(&r);
            continue;
        }
        // Static collider, or a trigger riding on a body: an object of its own.
        const Transform* t = c->transform();
        r.rot = t->rotation();
        r.pos = t->TransformPoint(c->center);
        r.object = std::make_unique<btCollisionObject>();
        r.object->setCollisionShape(r.shape.get());
        r.object->setWorldTransform(btTransform(ToBt(r.rot), ToBt(r.pos)));
        r.object->setUserPointer(&r);
        r.object->setUserIndex(kColliderTag);
        int flags = r.object->getCollisionFlags();
        if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (r.body) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            r.object->setActivationState(DISABLE_DEACTIVATION);
        } else {
            flags |= btCollisionObject::CF_STATIC_OBJECT;
            // Resting: Bullet leaves its bounds alone each step (a script move
            // updates them in PushPoses), so it stays in the broadphase's
            // fixed tree.
            r.object->setActivationState(ISLAND_SLEEPING);
        }
        r.object->setCollisionFlags(flags);
        const bool isStatic = r.body == nullptr;
        world_->addCollisionObject(
            r.object.get(), isStatic ? btBroadphaseProxy::StaticFilter : btBroadphaseProxy::DefaultFilter,
            isStatic ? (btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter) : btBroadphaseProxy::AllFilter);
    }
    for (auto& b : bodies_) BuildBody(*b);
    std::erase_if(meshShapes_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void PhysicsWorld::BuildBody(BodyRec& b) {
    Rigidbody* rb = b.rb;
    const Transform* t = rb->transform();
    const Vector3 pos = t->position();
    const Quaternion rot = t->rotation();
    const Quaternion inv = glm::inverse(rot);
    b.kinematic = rb->isKinematic;
    b.asleep = false;  // a rebuilt body starts in the world; a parked one leaves it at the next step
    b.mass = std::max(rb->mass, 1e-6f);
    b.com = rb->centerOfMass();
    b.comBody = inv * (t->TransformPoint(b.com) - pos);
    b.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.solids.size()));
    for (ColliderRec* r : b.solids) {
        const Transform* ct = r->collider->transform();
        r->pos = inv * (ct->TransformPoint(r->collider->center) - pos);
        r->rot = inv * ct->rotation();
        b.compound->addChildShape(btTransform(ToBt(r->rot), ToBt(r->pos - b.comBody)), r->shape.get());
    }
    btCollisionShape* shape = b.compound.get();
    btVector3 inertia(0, 0, 0);
    if (!b.solids.empty()) {
        b.compound->calculateLocalInertia(b.mass, inertia);
    } else {
        const float i = 0.4f * b.mass * 0.25f;
        inertia = btVector3(i, i, i);
    }
    b.inertia = inertia;
    const float bulletMass = b.kinematic ? 0.f : b.mass;
    btRigidBody::btRigidBodyConstructionInfo info(bulletMass, nullptr, shape,
                                                  b.kinematic ? btVector3(0, 0, 0) : inertia);
    info.m_friction = 0.5f;
    info.m_restitution = 0.f;
    b.body = std::make_unique<btRigidBody>(info);
    const btTransform bt(ToBt(rot), ToBt(pos + rot * b.comBody));
    b.body->setWorldTransform(bt);
    b.body->setInterpolationWorldTransform(bt);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(kBodyTag);
    b.body->setActivationState(DISABLE_DEACTIVATION);
    b.body->setDamping(0.f, 0.f);
    b.body->setSleepingThresholds(0.f, 0.f);
    if (b.kinematic) b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.body->setFlags(BT_DISABLE_WORLD_GRAVITY);  // and no gyroscopic terms: arcade bodies
    world_->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    rb->invInertiaLocal_ = glm::mat3(1.f);
    for (int i = 0; i < 3; ++i) rb->invInertiaLocal_[i][i] = inertia[i] > 0 ? 1.f / inertia[i] : 0.f;
    rb->hasInertia_ = true;
    b.lastPos = pos;
    b.lastRot = rot;
}

// ---------------------------------------------------------------- stepping

bool PhysicsWorld::ShouldCollide(const btCollisionObject* a, const btCollisionObject* b) const {
    const BodyRec* ba = BodyOf(a);
    const BodyRec* bb = BodyOf(b);
    if (!ba && !bb) return false;  // static against static
    if (ba == bb) return false;    // a body's own trigger
    if (a->getUserIndex() == kBodyTag && ba->solids.empty()) return false;
    if (b->getUserIndex() == kBodyTag && bb->solids.empty()) return false;
    const int la = LayerOf(a), lb = LayerOf(b);
    if (la >= 0 && la < 32 && lb >= 0 && lb < 32 && (Config().ignore[static_cast<size_t>(la)] >> lb) & 1u) return false;
    // The respawn layer passes through other bodies but not through the course.
    const bool solidBodies = a->getUserIndex() == kBodyTag && b->getUserIndex() == kBodyTag;
    if (solidBodies && (la == Physics::kIgnoreCollisionLayer || lb == Physics::kIgnoreCollisionLayer)) return false;
    return true;
}

namespace {
uint32_t LinearFreeze(uint32_t c, int axis) {
    return c & (axis == 0 ? FreezePositionX : axis == 1 ? FreezePositionY : FreezePositionZ);
}
uint32_t AngularFreeze(uint32_t c, int axis) {
    return c & (axis == 0 ? FreezeRotationX : axis == 1 ? FreezeRotationY : FreezeRotationZ);
}
btVector3 Factor(uint32_t c, bool angular) {
    btVector3 f(0, 0, 0);
    for (int i = 0; i < 3; ++i) f[i] = (angular ? AngularFreeze(c, i) : LinearFreeze(c, i)) ? 0.f : 1.f;
    return f;
}
}  // namespace

void PhysicsWorld::PushPoses(float step, bool forStep) {
    const Vector3 g = Config().gravity;
    for (auto& bp : bodies_) {
        BodyRec& b = *bp;
        Rigidbody* rb = b.rb;
        btRigidBody* body = b.body.get();
        if (!body) continue;
        const Transform* t = rb->transform();
        const Vector3 pos = t->position();
        const Quaternion rot = t->rotation();
        const bool moved = pos != b.lastPos || rot != b.lastRot;
        if (moved) {
            const btTransform bt(ToBt(rot), ToBt(pos + rot * b.comBody));
            if (b.kinematic) {
                body->setInterpolationWorldTransform(body->getWorldTransform());
            } else {
                body->setInterpolationWorldTransform(bt);
            }
            body->setWorldTransform(bt);
            b.lastPos = pos;
            b.lastRot = rot;
        } else if (b.kinematic) {
            body->setInterpolationWorldTransform(body->getWorldTransform());
        }
        if (!forStep) {
            world_->updateSingleAabb(body);
            continue;
        }
        if (rb->sleeping != b.asleep && !b.kinematic) {
            // A parked body leaves Bullet's world (it costs nothing there) and
            // comes back where its transform is.
            b.asleep = rb->sleeping;
            if (b.asleep) {
                world_->removeRigidBody(body);
            } else {
                body->setWorldTransform(btTransform(ToBt(rot), ToBt(pos + rot * b.comBody)));
                body->setInterpolationWorldTransform(body->getWorldTransform());
                world_->addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
                body->setActivationState(DISABLE_DEACTIVATION);
            }
        }
        if (b.asleep) {
            rb->velocity_ = rb->angularVelocity_ = rb->force_ = rb->torque_ = Vector3(0.f);
            b.stepVelocity = Vector3(0.f);
            continue;
        }
        b.stepVelocity = rb->velocity_;
        if (b.kinematic) continue;
        if (rb->mass != b.mass) {
            const float scale = std::max(rb->mass, 1e-6f) / b.mass;
            b.mass = std::max(rb->mass, 1e-6f);
            b.inertia *= scale;
            body->setMassProps(b.mass, b.inertia);
            for (int i = 0; i < 3; ++i) rb->invInertiaLocal_[i][i] = b.inertia[i] > 0 ? 1.f / b.inertia[i] : 0.f;
        }
        const btVector3 lf = Factor(rb->constraints, false), af = Factor(rb->constraints, true);
        body->setLinearFactor(lf);
        body->setAngularFactor(af);
        body->setLinearVelocity(ToBt(rb->velocity_) * lf);
        body->setAngularVelocity(ToBt(rb->angularVelocity_) * af);
        body->setGravity(rb->useGravity ? ToBt(g) : btVector3(0, 0, 0));
        body->clearForces();
        body->applyCentralForce(ToBt(rb->force_));
        body->applyTorque(ToBt(rb->torque_));
        rb->force_ = Vector3(0.f);
        rb->torque_ = Vector3(0.f);
    }
    (void)step;
    for (auto& rp : colliders_) {
        ColliderRec& r = *rp;
        if (!r.object) continue;
        const Transform* t = r.transform;
        // Most of the course never moves: skip what has not been touched.
        if (r.poseSeen == t->poseVersion() && r.collider->center == r.centerSeen) continue;
        r.poseSeen = t->poseVersion();
        r.centerSeen = r.collider->center;
        const Quaternion rot = t->rotation();
        const Vector3 pos = t->TransformPoint(r.collider->center);
        if (pos == r.pos && rot == r.rot) continue;
        r.pos = pos;
        r.rot = rot;
        r.object->setWorldTransform(btTransform(ToBt(rot), ToBt(pos)));
        world_->updateSingleAabb(r.object.get());
        if (!r.body) gridDirty_ = true;
    }
}

void PhysicsWorld::PullPoses(float step) {
    for (auto& bp : bodies_) {
        BodyRec& b = *bp;
        Rigidbody* rb = b.rb;
        btRigidBody* body = b.body.get();
        if (!body || b.asleep) continue;
        if (b.kinematic) {
            rb->velocity_ = FromBt(body->getLinearVelocity());
            rb->angularVelocity_ = FromBt(body->getAngularVelocity());
            b.stepVelocity = rb->velocity_;
            continue;
        }
        const btTransform& bt = body->getWorldTransform();
        const Quaternion rot = glm::normalize(FromBt(bt.getRotation()));
        const Vector3 pos = FromBt(bt.getOrigin()) - rot * b.comBody;
        Transform* t = rb->transform();
        t->SetPositionAndRotation(pos, rot);
        b.lastPos = t->position();
        b.lastRot = t->rotation();
        const float lin = 1.f / (1.f + std::max(rb->drag, 0.f) * step);
        const float ang = 1.f / (1.f + std::max(rb->angularDrag, 0.f) * step);
        const btVector3 lf = body->getLinearFactor(), af = body->getAngularFactor();
        rb->velocity_ = FromBt(body->getLinearVelocity() * lf) * lin;
        rb->angularVelocity_ = FromBt(body->getAngularVelocity() * af) * ang;
    }
}

void PhysicsWorld::OnPhysicsSimulate(float step) {
    if (dirty_) Rebuild();
    // Shape edits (size, radius, trigger flag, scale) rebuild the world.
    for (auto& r : colliders_)
        if (ShapeChanged(*r)) {
            Rebuild();
            break;
        }
    for (auto& b : bodies_)
        if (b->rb->isKinematic != b->kinematic || b->rb->centerOfMass() != b->com) {
            Rebuild();
            break;
        }
    // Children of a body moved relative to it: update the compound.
    for (auto& bp : bodies_) {
        BodyRec& b = *bp;
        if (!b.compound || b.solids.empty()) continue;
        const Transform* t = b.rb->transform();
        const Vector3 pos = t->position();
        const Quaternion inv = glm::inverse(t->rotation());
        for (ColliderRec* r : b.solids) {
            const Transform* ct = r->collider->transform();
            if (ct == t && r->collider->center == r->pos) continue;
            const Vector3 rp = inv * (ct->TransformPoint(r->collider->center) - pos);
            const Quaternion rr = inv * ct->rotation();
            if (glm::all(glm::lessThan(glm::abs(rp - r->pos), Vector3(1e-5f))) &&
                std::fabs(glm::dot(rr, r->rot)) > 1.f - 1e-7f)
                continue;
            r->pos = rp;
            r->rot = rr;
            b.compound->updateChildTransform(r->childIndex, btTransform(ToBt(rr), ToBt(rp - b.comBody)), true);
        }
    }
    PushPoses(step, true);
    triggerTouches_.clear();
    world_->stepSimulation(step, 0, step);
    PullPoses(step);
    CollectContacts();
}

// ---------------------------------------------------------------- contacts

namespace {
// Whether two boxes (world transforms, half extents) are within `slop` of
// touching: the separating axis test over the 15 axes.
bool BoxesTouch(const btTransform& ta, const btVector3& ha, const btTransform& tb, const btVector3& hb, float slop) {
    const btMatrix3x3& A = ta.getBasis();
    const btMatrix3x3& B = tb.getBasis();
    const btVector3 t = tb.getOrigin() - ta.getOrigin();
    btVector3 axesA[3], axesB[3];
    for (int i = 0; i < 3; ++i) {
        axesA[i] = A.getColumn(i);
        axesB[i] = B.getColumn(i);
    }
    auto separated = [&](const btVector3& axis) {
        const btScalar len2 = axis.length2();
        if (len2 < btScalar(1e-10)) return false;  // parallel edges: covered by the face axes
        btScalar ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += ha[i] * btFabs(axesA[i].dot(axis));
            rb += hb[i] * btFabs(axesB[i].dot(axis));
        }
        return btFabs(t.dot(axis)) > ra + rb + slop * btSqrt(len2);
    };
    for (int i = 0; i < 3; ++i)
        if (separated(axesA[i]) || separated(axesB[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(axesA[i].cross(axesB[j]))) return false;
    return true;
}
}  // namespace

bool PhysicsWorld::BoxTriggerOverlap(const btCollisionObject* a, const btCollisionObject* b) {
    auto asTrigger = [](const btCollisionObject* o) -> ColliderRec* {
        if (o->getUserIndex() != kColliderTag) return nullptr;
        auto* r = static_cast<ColliderRec*>(o->getUserPointer());
        return r->trigger && r->collider->shape() == Collider::Shape::Box ? r : nullptr;
    };
    ColliderRec* trigger = asTrigger(a);
    const btCollisionObject* other = b;
    if (!trigger) {
        trigger = asTrigger(b);
        other = a;
    }
    if (!trigger) return false;
    // The other side: one box collider, or a body made only of boxes.
    std::array<std::pair<ColliderRec*, btTransform>, 8> boxes;
    size_t count = 0;
    if (other->getUserIndex() == kColliderTag) {
        auto* r = static_cast<ColliderRec*>(other->getUserPointer());
        if (r->collider->shape() != Collider::Shape::Box) return false;
        boxes[count++] = {r, other->getWorldTransform()};
    } else {
        auto* body = static_cast<BodyRec*>(other->getUserPointer());
        if (!body->compound || body->solids.empty() || body->solids.size() > boxes.size()) return false;
        for (ColliderRec* r : body->solids) {
            if (r->collider->shape() != Collider::Shape::Box || r->childIndex < 0) return false;
            boxes[count++] = {r, other->getWorldTransform() * body->compound->getChildTransform(r->childIndex)};
        }
    }
    const btVector3 th = static_cast<const btBoxShape*>(trigger->shape.get())->getHalfExtentsWithMargin();
    const btTransform& tt = trigger->object->getWorldTransform();
    for (size_t i = 0; i < count; ++i) {
        ColliderRec* r = boxes[i].first;
        const btVector3 h = static_cast<const btBoxShape*>(r->shape.get())->getHalfExtentsWithMargin();
        if (BoxesTouch(tt, th, boxes[i].second, h, kContactSlop)) triggerTouches_.emplace_back(trigger, r);
    }
    return true;
}

void PhysicsWorld::CollectContacts() {
    std::vector<Pair> current;
    auto findPair = [](std::vector<Pair>& list, const Collider* a, const Collider* b) -> Pair* {
        for (Pair& p : list)
            if ((p.a == a && p.b == b) || (p.a == b && p.b == a)) return &p;
        return nullptr;
    };
    // What a collider learns of the other one it touched.
    auto fill = [](Collision& c, ColliderRec* other, ColliderRec* self) {
        c.collider = other->collider;
        c.gameObject = other->collider->gameObject();
        c.rigidbody = other->body ? other->body->rb : nullptr;
        const Vector3 vs = self->body ? self->body->stepVelocity : Vector3(0.f);
        const Vector3 vo = other->body ? other->body->stepVelocity : Vector3(0.f);
        c.relativeVelocity = vs - vo;
    };
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* oa = m->getBody0();
        const btCollisionObject* ob = m->getBody1();
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kContactSlop) continue;
            ColliderRec* ra = Resolve(oa, pt.m_index0);
            ColliderRec* rb = Resolve(ob, pt.m_index1);
            if (!ra || !rb || ra == rb) continue;
            Pair* p = findPair(current, ra->collider, rb->collider);
            if (!p) {
                Pair np{ra->collider, rb->collider, ra->trigger || rb->trigger, {}, {}};
                fill(np.forA, rb, ra);
                fill(np.forB, ra, rb);
                current.push_back(std::move(np));
                p = &current.back();
            }
            if (p->trigger) continue;
            const bool aFirst = p->a == ra->collider;
            const Vector3 nB = FromBt(pt.m_normalWorldOnB);  // from body1 toward body0
            const Vector3 pa = FromBt(pt.getPositionWorldOnA()), pb = FromBt(pt.getPositionWorldOnB());
            ContactPoint cpA{0.5f * (pa + pb), nB, pt.getDistance(), ra->collider, rb->collider};
            ContactPoint cpB{0.5f * (pa + pb), -nB, pt.getDistance(), rb->collider, ra->collider};
            (aFirst ? p->forA : p->forB).contacts.push_back(cpA);
            (aFirst ? p->forB : p->forA).contacts.push_back(cpB);
        }
    }
    for (auto& [trigger, other] : triggerTouches_) {
        if (findPair(current, trigger->collider, other->collider)) continue;
        Pair np{trigger->collider, other->collider, true, {}, {}};
        fill(np.forA, other, trigger);
        fill(np.forB, trigger, other);
        current.push_back(std::move(np));
    }
    std::vector<Pair> entered, stayed, exited;
    for (Pair& p : current) {
        if (findPair(pairs_, p.a, p.b))
            stayed.push_back(p);
        else
            entered.push_back(p);
    }
    for (Pair& p : pairs_)
        if (!findPair(current, p.a, p.b)) exited.push_back(p);
    pairs_ = std::move(current);
    if (!entered.empty() || !exited.empty() || !stayed.empty()) Deliver(entered, stayed, exited);
}

void PhysicsWorld::Deliver(const std::vector<Pair>& entered, const std::vector<Pair>& stayed,
                           const std::vector<Pair>& exited) {
    enum class Kind { Enter, Stay, Exit };
    struct Event {
        Ref<Collider> self, other;
        bool trigger;
        Kind kind;
        const Collision* collision;  // in the lists above, alive for the whole delivery
    };
    std::vector<Event> events;
    auto add = [&](const std::vector<Pair>& list, Kind kind) {
        for (const Pair& p : list) {
            if (!p.trigger && kind == Kind::Stay) continue;
            events.push_back({p.a, p.b, p.trigger, kind, &p.forA});
            events.push_back({p.b, p.a, p.trigger, kind, &p.forB});
        }
    };
    add(exited, Kind::Exit);
    add(entered, Kind::Enter);
    add(stayed, Kind::Stay);
    // The components that hear about a collider's contacts: those on its own
    // object, then those on its body's object. Components are freed only at
    // the end of a frame, so plain pointers hold through the delivery.
    std::vector<Component*> listeners;
    for (Event& e : events) {
        Collider* self = e.self.get();
        Collider* other = e.other.get();
        if (!self || !other) continue;
        listeners.clear();
        GameObject* own = self->gameObject();
        for (auto& comp : own->components()) listeners.push_back(comp.get());
        if (Rigidbody* rb = OwnerOf(self); rb && rb->gameObject() != own)
            for (auto& comp : rb->gameObject()->components()) listeners.push_back(comp.get());
        for (Component* c : listeners) {
            if (!c || !c->isActiveAndEnabled()) continue;
            if (e.trigger) {
                if (e.kind == Kind::Enter)
                    c->OnTriggerEnter(other);
                else if (e.kind == Kind::Stay)
                    c->OnTriggerStay(other);
                else
                    c->OnTriggerExit(other);
            } else {
                if (e.kind == Kind::Enter)
                    c->OnCollisionEnter(*e.collision);
                else
                    c->OnCollisionExit(*e.collision);
            }
            if (!e.other.get()) break;
        }
    }
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& dirIn, float maxDistance, RaycastHit* hit,
                           int layerMask, bool includeTriggers, bool staticOnly) {
    if (dirty_) Rebuild();
    const float len = glm::length(dirIn);
    if (len < 1e-9f || !(maxDistance > 0.f)) return false;
    const Vector3 dir = dirIn / len;
    const float dist = std::min(maxDistance, kRayFar);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * dist);

    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& f, const btVector3& t) : ClosestRayResultCallback(f, t) {}
        const PhysicsWorld* w = nullptr;
        int mask = 0;
        bool triggers = false;
        bool staticOnly = false;
        ColliderRec* found = nullptr;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (o->getUserIndex() == kColliderTag) {
                auto* r = static_cast<const ColliderRec*>(o->getUserPointer());
                if (r->trigger && !triggers) return false;
                if (staticOnly && r->body) return false;
                const int layer = r->collider->gameObject()->layer();
                return InMask(mask, layer);
            }
            return !staticOnly;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            ColliderRec* rec = w->Resolve(r.m_collisionObject, child);
            if (!rec) return m_closestHitFraction;
            if ((rec->trigger && !triggers) || !InMask(mask, rec->collider->gameObject()->layer()))
                return m_closestHitFraction;
            found = rec;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
        }
    } cb(from, to);
    cb.w = this;
    cb.mask = layerMask;
    cb.triggers = includeTriggers;
    cb.staticOnly = staticOnly;
    // Walk the broadphase ourselves: static boxes (ramps, walls) get an exact
    // slab test, everything else Bullet's own narrow phase.
    struct Broad : btBroadphaseRayCallback {
        Callback* result = nullptr;
        btVector3 from, to;
        btTransform fromT, toT;
        bool process(const btBroadphaseProxy* proxy) override {
            if (result->m_closestHitFraction == btScalar(0)) return false;
            if (!result->needsCollision(const_cast<btBroadphaseProxy*>(proxy))) return true;
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (o->getUserIndex() == kColliderTag) {
                auto* r = static_cast<ColliderRec*>(o->getUserPointer());
                if (r->collider->shape() == Collider::Shape::Box) {
                    SlabTest(*r, r->pos, r->rot, o, nullptr);
                    return true;
                }
            } else {
                auto* b = static_cast<BodyRec*>(o->getUserPointer());
                const bool boxes = std::all_of(b->solids.begin(), b->solids.end(), [](const ColliderRec* c) {
                    return c->collider->shape() == Collider::Shape::Box;
                });
                if (boxes) {
                    for (ColliderRec* c : b->solids) {
                        btCollisionWorld::LocalShapeInfo info;
                        info.m_shapePart = -1;
                        info.m_triangleIndex = c->childIndex;
                        SlabTest(*c, b->lastPos + b->lastRot * c->pos, b->lastRot * c->rot, o, &info);
                    }
                    return true;
                }
            }
            btCollisionWorld::rayTestSingle(fromT, toT, o, o->getCollisionShape(), o->getWorldTransform(), *result);
            return true;
        }
        void SlabTest(ColliderRec& r, const Vector3& pos, const Quaternion& rot, const btCollisionObject* o,
                      btCollisionWorld::LocalShapeInfo* info) {
            const btVector3 h = static_cast<const btBoxShape*>(r.shape.get())->getHalfExtentsWithMargin();
            const Quaternion inv = glm::inverse(rot);
            const Vector3 lo = inv * (FromBt(from) - pos);
            const Vector3 ld = inv * FromBt(to - from);
            float tmin = -1e30f, tmax = 1e30f;
            int axis = -1;
            for (int i = 0; i < 3; ++i) {
                if (std::fabs(ld[i]) < 1e-12f) {
                    if (std::fabs(lo[i]) > h[i]) return;
                    continue;
                }
                float t1 = (-h[i] - lo[i]) / ld[i], t2 = (h[i] - lo[i]) / ld[i];
                if (t1 > t2) std::swap(t1, t2);
                if (t1 > tmin) {
                    tmin = t1;
                    axis = i;
                }
                tmax = std::min(tmax, t2);
                if (tmin > tmax) return;
            }
            // Rays that start inside a box do not hit it.
            if (axis < 0 || tmin < 0.f || tmin > result->m_closestHitFraction) return;
            Vector3 n(0.f);
            n[axis] = ld[axis] > 0.f ? -1.f : 1.f;
            btCollisionWorld::LocalRayResult hit(o, info, ToBt(rot * n), tmin);
            result->addSingleResult(hit, true);
        }
    } broad;
    broad.result = &cb;
    broad.from = from;
    broad.to = to;
    broad.fromT = btTransform(btQuaternion::getIdentity(), from);
    broad.toT = btTransform(btQuaternion::getIdentity(), to);
    btVector3 rayDir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
        broad.m_rayDirectionInverse[i] = rayDir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / rayDir[i];
        broad.m_signs[static_cast<size_t>(i)] = broad.m_rayDirectionInverse[i] < 0 ? 1u : 0u;
    }
    broad.m_lambda_max = rayDir.dot(to - from);
    if (gridDirty_) BuildRayIndex();
    const Vector3 end = origin + dir * dist;
    auto* visit = static_cast<btBroadphaseRayCallback*>(&broad);
    btVector3 rayLo = from, rayHi = from;
    rayLo.setMin(to);
    rayHi.setMax(to);
    // False when the ray is too long for the grid.
    auto ask = [&](RayIndex& index) {
        const bool fits = index.grid.Segment(origin, end, kRayGridCells, [&](int id) {
            if (cb.m_closestHitFraction > btScalar(0))
                visit->process(index.statics[static_cast<size_t>(id)]->getBroadphaseHandle());
        });
        if (!fits) return false;
        if (staticOnly) return true;
        for (btCollisionObject* o : index.moving) {
            if (cb.m_closestHitFraction == btScalar(0)) break;
            btBroadphaseProxy* p = o->getBroadphaseHandle();
            if (!p || !TestAabbAgainstAabb2(rayLo, rayHi, p->m_aabbMin, p->m_aabbMax)) continue;
            const btVector3 bounds[2] = {p->m_aabbMin, p->m_aabbMax};
            btScalar tmin = 0;
            if (btRayAabb2(from, broad.m_rayDirectionInverse, broad.m_signs, bounds, tmin, 0, broad.m_lambda_max))
                visit->process(p);
        }
        return true;
    };
    // A long ray walks Bullet's tree of everything (what the grids already
    // reported is only tested twice).
    if (!ask(solids_) || (includeTriggers && !ask(triggers_))) broadphase_->rayTest(from, to, broad);
    if (!cb.hasHit() || !cb.found) return false;
    if (hit) {
        hit->collider = cb.found->collider;
        hit->rigidbody = cb.found->body ? cb.found->body->rb : nullptr;
        hit->point = FromBt(cb.m_hitPointWorld);
        hit->normal = Math3::Normalized(FromBt(cb.m_hitNormalWorld));
        hit->distance = cb.m_closestHitFraction * dist;
    }
    return true;
}

// ---------------------------------------------------------------- glue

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
