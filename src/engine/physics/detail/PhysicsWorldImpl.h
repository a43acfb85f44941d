#pragma once
// The simulation behind Rigidbody, the colliders and Physics: a Bullet
// discrete dynamics world mirrored from the scene every fixed step.
//
// Private to engine/physics: only this folder's .cpp files include it (its
// library alone sees Bullet's headers). The work is spread by seam:
// PhysicsWorld.cpp (the world, registration, the Physics calls),
// PhysicsWorldBuild.cpp (Bullet objects and the ray index from the records),
// PhysicsWorldStep.cpp (one fixed step), PhysicsWorldContacts.cpp (which
// pairs meet, enter / stay / exit callbacks) and PhysicsWorldQueries.cpp
// (ray casts and box queries).
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/AabbGrid.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// Layers outside 0..31 are in no mask.
inline bool InMask(int mask, int layer) {
    return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(mask) >> layer) & 1u);
}

constexpr float kContactSlop = 0.02f;  // points this close count as touching
constexpr float kRayFar = 100000.f;
// Rays over more grid cells than this walk Bullet's broadphase instead.
constexpr int kRayGridCells = 64;

struct Settings {
    Vector3 gravity{0.f, -9.81f, 0.f};
    std::array<uint32_t, 32> ignore{};  // bit b of ignore[a]: layers a and b do not collide
};
Settings& Config();

// The simulation islands of each step, numbering only the bodies that move:
// Bullet's own manager writes the same island tags onto every resting course
// object each step. It does one full pass (Bullet's) after the world's
// objects came or went, which leaves every resting object marked as Bullet
// marks it, then numbers the moving bodies alone, in the world's order, as
// Bullet would.
class MovingIslands : public btSimulationIslandManager {
public:
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
    void storeIslandActivationState(btCollisionWorld* world) override;
    void Forget() { known_ = false; }

private:
    std::vector<btCollisionObject*> moving_;  // in the world's order
    bool known_ = false;
    bool fullPass_ = false;  // this step's update went through Bullet's own
};

// Bullet's world, with the bounds refresh of each step walking only what can
// be awake: the course's colliders rest, so the refresh need not visit them
// (the same objects are refreshed in the same order as Bullet's own loop).
class StepWorld : public btDiscreteDynamicsWorld {
public:
    StepWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
              btCollisionConfiguration* config);
    void updateAabbs() override;
    void addCollisionObject(btCollisionObject* o, int group, int mask) override {
        awakeKnown_ = false;
        islands_->Forget();
        btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
    }
    void removeCollisionObject(btCollisionObject* o) override {
        awakeKnown_ = false;
        islands_->Forget();
        btDiscreteDynamicsWorld::removeCollisionObject(o);
    }
    void addRigidBody(btRigidBody* b) override {
        awakeKnown_ = false;
        islands_->Forget();
        btDiscreteDynamicsWorld::addRigidBody(b);
    }
    void addRigidBody(btRigidBody* b, int group, int mask) override {
        awakeKnown_ = false;
        islands_->Forget();
        btDiscreteDynamicsWorld::addRigidBody(b, group, mask);
    }
    void removeRigidBody(btRigidBody* b) override {
        awakeKnown_ = false;
        islands_->Forget();
        std::erase(kinematic_, b);
        btDiscreteDynamicsWorld::removeRigidBody(b);
    }
    // Kinematic bodies (added with no mass, so Bullet counts them static):
    // the ones whose velocity is worked out from their moves each step.
    void AddKinematic(btRigidBody* b) { kinematic_.push_back(b); }
    void saveKinematicState(btScalar timeStep) override;
    // Continuous collision is off: Bullet would still move every body ahead
    // once a step only to find no contact to predict.
    void createPredictiveContacts(btScalar timeStep) override;
    // Damping only: the moved-ahead pose Bullet also works out here serves
    // continuous collision alone, and the step's integration sets it anew.
    void predictUnconstraintMotion(btScalar timeStep) override;

private:
    std::vector<btRigidBody*> kinematic_;
    MovingIslands* islands_ = nullptr;  // the world's island manager (the world frees it)
    // In the world's order: every object but the static ones that rest (a
    // resting static collider is never woken: only forced activation wakes
    // a static object, and nothing forces it).
    std::vector<btCollisionObject*> mayWake_;
    bool awakeKnown_ = false;
};

class PhysicsWorld : public WorldSystem {
public:
    // Never destroyed: components may still unregister while the process
    // tears its other singletons down.
    static PhysicsWorld& Get() {
        static PhysicsWorld* w = new PhysicsWorld;
        return *w;
    }

    static constexpr uint64_t kUnseen = ~uint64_t{0};
    struct BodyRec;
    struct ColliderRec {
        Collider* collider = nullptr;
        Collider::Shape kind = Collider::Shape::Box;  // the collider's class, fixed for its life
        const Transform* transform = nullptr;       // the collider's, fixed for its life
        BodyRec* body = nullptr;                    // owner, or null when static
        int childIndex = -1;                        // index in the owner's compound (solid colliders)
        std::shared_ptr<btCollisionShape> shape;    // triangle meshes are shared
        // The shape of the last build, kept through a teardown with what it
        // was made from: the next build takes it back when nothing changed.
        std::shared_ptr<btCollisionShape> keptShape;
        bool keptOnBody = false;
        bool fixed = false;         // static scenery: checked once a sweep, not every step
        bool fixedWarned = false;   // its change was logged
        // A static convex mesh's faces (outward normal, offset; margin included)
        // in its own scaled frame: rays meet it by clipping against them.
        std::vector<std::array<float, 4>> hullPlanes;
        std::unique_ptr<btCollisionObject> object;  // statics and triggers
        std::array<float, 4> params{};
        Vector3 scale{1.f};
        bool trigger = false;
        Vector3 pos{0.f};  // world pose (own object) or pose in the body frame (compound child)
        Quaternion rot{1.f, 0.f, 0.f, 0.f};
        // The transform's pose version when its pose and scale were last read.
        // kUnseen before the first read (no version equals it).
        uint64_t poseSeen = kUnseen, scaleSeen = kUnseen;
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

    void Register(Rigidbody* rb);
    void Unregister(Rigidbody* rb);
    void Register(Collider* c);
    void Unregister(Collider* c);
    Rigidbody* OwnerOf(const Collider* c);

    void OnPhysicsSimulate(float step) override;
    void OnObjectDestroying(GameObject& g) override;

    bool Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, RaycastHit* hit, int layerMask,
                 bool includeTriggers, bool staticOnly = false);
    bool AnyStaticInBox(const Vector3& lo, const Vector3& hi);
    // Calls f(min, max) with the broadphase bounds of each body with solid
    // colliders, other than `ignore`, overlapping the box, until f says stop.
    template <class F>
    void BodiesInBox(const Vector3& lo, const Vector3& hi, const Rigidbody* ignore, F&& f) const;
    bool AnySolidInBox(const Vector3& lo, const Vector3& hi, const Rigidbody* ignore);
    bool SolidBoundsInBox(const Vector3& lo, const Vector3& hi, const Rigidbody* ignore,
                          std::vector<std::pair<Vector3, Vector3>>& out);
    void SyncTransforms();
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int colliderCount() const { return static_cast<int>(colliders_.size()); }

    bool ShouldCollide(const btCollisionObject* a, const btCollisionObject* b) const;

private:
    PhysicsWorld();

    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info);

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
    void Teardown();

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
    bool ShapeChanged(ColliderRec& r) const;
    // Whether the physics has read the collider's pose and centre as they are.
    static bool PoseSeen(const ColliderRec& r) {
        // Compared as bits: a centre that stays NaN is not read again every step.
        if (r.poseSeen != r.transform->poseVersion()) return false;
        const Vector3& c = r.collider->center;
        const Vector3& s = r.centerSeen;
        return ((std::bit_cast<uint32_t>(c.x) ^ std::bit_cast<uint32_t>(s.x)) |
                (std::bit_cast<uint32_t>(c.y) ^ std::bit_cast<uint32_t>(s.y)) |
                (std::bit_cast<uint32_t>(c.z) ^ std::bit_cast<uint32_t>(s.z))) == 0;
    }
    std::vector<ColliderRec*> poseChanged_;  // this step's, listed by the shape check
    bool posesListed_ = false;
    // The colliders checked every step, and the static scenery checked every
    // kFixedSweepSteps steps; both in the records' order, rebuilt with the world.
    std::vector<ColliderRec*> watched_, fixed_;
    static constexpr unsigned kFixedSweepSteps = 50;
    unsigned stepsToSweep_ = 0;
    // A static collider changed: logged once, then read as any other.
    void FixedChanged(ColliderRec& r, const char* what);
    // Sorts the records into watched_ and fixed_ by their `fixed` flag.
    void ListColliders();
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
    std::unique_ptr<StepWorld> world_;
    std::vector<std::unique_ptr<BodyRec>> bodies_;
    std::vector<std::unique_ptr<ColliderRec>> colliders_;
    std::vector<Pair> pairs_;  // touching pairs of the last step, in discovery order
    // Every step's lists of pairs, and the delivery's events, kept for their
    // room (a step lists a few pairs; allocating them each step showed).
    std::vector<Pair> stepPairs_, entered_, stayed_, exited_;
    struct DeliveryEvent {
        enum class Kind { Enter, Stay, Exit };
        Ref<Collider> self, other;
        bool trigger;
        Kind kind;
        const Collision* collision;  // in the step's lists, alive for the whole delivery
    };
    std::vector<DeliveryEvent> deliveryEvents_;
    std::vector<Component*> deliveryListeners_;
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

}  // namespace engine
