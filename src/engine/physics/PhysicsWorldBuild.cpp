// Building the Bullet objects from the records: shapes (shared triangle
// meshes), static and trigger objects, the bodies' compounds, and the grids
// the queries walk.
#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <string_view>

#include "engine/physics/detail/PhysicsWorldImpl.h"

#include <LinearMath/btConvexHullComputer.h>

namespace engine {

void PhysicsWorld::Teardown() {
    solids_.Clear();
    triggers_.Clear();
    gridDirty_ = true;
    for (auto& r : colliders_) {
        if (r->object) world_->removeCollisionObject(r->object.get());
        r->object.reset();
        // Kept with the parameters and scale it was made from (still in the record).
        r->keptShape = std::move(r->shape);
        r->keptOnBody = r->body != nullptr;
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

bool PhysicsWorld::ShapeChanged(ColliderRec& r) const {
    const Collider* c = r.collider;
    if (c->isTrigger != r.trigger) return true;
    // Asked of every collider every step: the common shapes' fields are read
    // straight (no virtual call), and compared as bits (a value that stays
    // NaN no longer rebuilds the world every step), one at a time from the
    // registers (no array built on the stack to compare in one go).
    auto differs = [&r](float a, float b, float cc, float d) {
        const auto& k = r.params;
        return (std::bit_cast<uint32_t>(a) ^ std::bit_cast<uint32_t>(k[0])) |
               (std::bit_cast<uint32_t>(b) ^ std::bit_cast<uint32_t>(k[1])) |
               (std::bit_cast<uint32_t>(cc) ^ std::bit_cast<uint32_t>(k[2])) |
               (std::bit_cast<uint32_t>(d) ^ std::bit_cast<uint32_t>(k[3]));
    };
    bool changed = false;
    switch (r.kind) {
        case Collider::Shape::Box: {
            const Vector3& size = static_cast<const BoxCollider*>(c)->size;
            changed = differs(size.x, size.y, size.z, 0.f);
            break;
        }
        case Collider::Shape::Sphere:
            changed = differs(static_cast<const SphereCollider*>(c)->radius, 0.f, 0.f, 0.f);
            break;
        case Collider::Shape::Capsule: {
            const auto* cap = static_cast<const CapsuleCollider*>(c);
            changed = differs(cap->radius, cap->height, static_cast<float>(cap->direction), 0.f);
            break;
        }
        default: {
            const std::array<float, 4> p = c->ShapeParams();
            changed = differs(p[0], p[1], p[2], p[3]);
            break;
        }
    }
    if (changed) return true;
    const Transform* t = r.transform;
    if (r.scaleSeen == t->poseVersion()) return false;
    r.scaleSeen = t->poseVersion();
    return t->lossyScale() != r.scale;
}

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

// The faces of the convex hull of `points` scaled by `s`, each pushed out by
// `margin` (Bullet's own rounding of the hull), as outward planes n·x = d.
// Empty when the points span no volume: such a hull goes to Bullet's ray test.
std::vector<std::array<float, 4>> HullPlanes(const std::vector<Vector3>& points, const Vector3& s, float margin) {
    std::vector<float> coords;
    coords.reserve(points.size() * 3);
    Vector3 centre(0.f);
    for (const Vector3& p : points) {
        const Vector3 q = p * s;
        coords.insert(coords.end(), {q.x, q.y, q.z});
        centre += q;
    }
    std::vector<std::array<float, 4>> planes;
    if (points.size() < 4) return planes;
    centre /= static_cast<float>(points.size());
    btConvexHullComputer hull;
    hull.compute(coords.data(), 3 * static_cast<int>(sizeof(float)), static_cast<int>(points.size()), 0.f, 0.f);
    for (int f = 0; f < hull.faces.size(); ++f) {
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        const btConvexHullComputer::Edge* e = first;
        // Newell's normal over the face's loop: sound for any convex polygon.
        btVector3 n(0, 0, 0), mid(0, 0, 0);
        int count = 0;
        do {
            const btVector3& a = hull.vertices[e->getSourceVertex()];
            const btVector3& b = hull.vertices[e->getTargetVertex()];
            n += btVector3((a.y() - b.y()) * (a.z() + b.z()), (a.z() - b.z()) * (a.x() + b.x()),
                           (a.x() - b.x()) * (a.y() + b.y()));
            mid += a;
            ++count;
            e = e->getNextEdgeOfFace();
        } while (e != first && count < 1024);
        if (n.length2() < btScalar(1e-12)) continue;
        n.normalize();
        mid /= static_cast<btScalar>(count);
        Vector3 nn = FromBt(n);
        float d = glm::dot(nn, FromBt(mid));
        if (glm::dot(nn, centre) > d) {  // keep the normals pointing out
            nn = -nn;
            d = -d;
        }
        planes.push_back({nn.x, nn.y, nn.z, d + margin});
    }
    if (planes.size() < 4) planes.clear();
    return planes;
}
}  // namespace

std::shared_ptr<btCollisionShape> PhysicsWorld::MakeShape(ColliderRec& r, bool onBody) {
    Collider* c = r.collider;
    const Vector3 s = glm::abs(c->transform()->lossyScale());
    r.hullPlanes.clear();  // only a static convex mesh has faces for the rays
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
                // A drawn mesh repeats its corners (one copy a face, for the
                // normals); the hull needs each once: the contact tests walk
                // every point it holds.
                std::vector<Vector3> seen;
                seen.reserve(mc->vertices().size());
                for (const Vector3& v : mc->vertices()) {
                    const Vector3 q = v * s;
                    if (std::find(seen.begin(), seen.end(), q) != seen.end()) continue;
                    seen.push_back(q);
                    hull->addPoint(ToBt(q), false);
                }
                hull->recalcLocalAabb();
                if (!onBody) r.hullPlanes = HullPlanes(mc->vertices(), s, hull->getMargin());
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
    posesListed_ = false;  // every pose is read again at the next push
    std::unordered_map<const GameObject*, BodyRec*> byObject;
    for (auto& b : bodies_) byObject[b->rb->gameObject()] = b.get();
    // The push after a rebuild reads every pose: the first sweep comes a
    // whole sweep later.
    stepsToSweep_ = kFixedSweepSteps;

    for (auto& rp : colliders_) {
        ColliderRec& r = *rp;
        Collider* c = r.collider;
        for (Transform* t = c->transform(); t; t = t->parent())
            if (auto it = byObject.find(t->gameObject()); it != byObject.end()) {
                r.body = it->second;
                break;
            }
        r.fixed = !r.body && c->gameObject()->isStatic && !r.fixedWarned;
        // A rebuild comes whenever a collider comes or goes: the others keep
        // their shapes (and a convex mesh its faces) when made of the same.
        const std::array<float, 4> params = c->ShapeParams();
        const Vector3 scale = c->transform()->lossyScale();
        const bool onBody = r.body != nullptr;
        const bool same = r.keptShape && onBody == r.keptOnBody &&
                          std::memcmp(&params, &r.params, sizeof params) == 0 &&
                          std::memcmp(&scale, &r.scale, sizeof scale) == 0;
        r.params = params;
        r.trigger = c->isTrigger;
        r.scale = scale;
        r.scaleSeen = c->transform()->poseVersion();
        r.poseSeen = kUnseen;
        r.shape = same ? std::move(r.keptShape) : MakeShape(r, onBody);
        r.keptShape.reset();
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
    ListColliders();
    for (auto& b : bodies_) BuildBody(*b);
    std::erase_if(meshShapes_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void PhysicsWorld::ListColliders() {
    watched_.clear();
    fixed_.clear();
    for (auto& r : colliders_) (r->fixed ? fixed_ : watched_).push_back(r.get());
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
    if (b.kinematic) world_->AddKinematic(b.body.get());
    rb->invInertiaLocal_ = glm::mat3(1.f);
    for (int i = 0; i < 3; ++i) rb->invInertiaLocal_[i][i] = inertia[i] > 0 ? 1.f / inertia[i] : 0.f;
    rb->hasInertia_ = true;
    b.lastPos = pos;
    b.lastRot = rot;
}

}  // namespace engine
