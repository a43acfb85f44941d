// Ray casts and "anything here?" box queries: the grids of static colliders
// first, Bullet's broadphase for long rays and wide boxes.
#include <algorithm>
#include <cmath>

#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

// Finds the nearest collider on the segment from origin along dirIn. A stale world is rebuilt, the
// grids feed candidates to Broad::process, exact tests report to Callback, and the closest
// fraction is turned back into a hit. hit may be null, and on a miss it is left unwritten.
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& dirIn, float maxDistance, RaycastHit* hit,
                           int layerMask, bool includeTriggers, bool staticOnly) {
    if (dirty_) Rebuild();
    const float len = glm::length(dirIn);
    // A near-zero direction would divide by zero below. The negated comparison also turns away a
    // NaN maxDistance, which a plain "<= 0" would let through.
    if (len < 1e-9f || !(maxDistance > 0.f)) return false;
    const Vector3 dir = dirIn / len;
    // An infinite or huge maxDistance is clamped so that the end point stays finite. Fractions
    // below are measured against this dist, not against maxDistance.
    const float dist = std::min(maxDistance, kRayFar);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * dist);

    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& f, const btVector3& t) : ClosestRayResultCallback(f, t) {}
        const PhysicsWorld* w = nullptr;
        int mask = 0;
        bool triggers = false;
        bool staticOnly = false;
        ColliderRec* found = nullptr;
        // Coarse filter, run before any exact test. It replaces Bullet's own group and mask check,
        // which is not consulted here.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (o->getUserIndex() == kColliderTag) {
                auto* r = static_cast<const ColliderRec*>(o->getUserPointer());
                if (r->trigger && !triggers) return false;
                if (staticOnly && r->body) return false;
                const int layer = r->collider->gameObject()->layer();
                return InMask(mask, layer);
            }
            // A body's colliders may differ in layer, so the mask cannot be judged for the body as
            // a whole. addSingleResult applies it to the collider that was hit.
            return !staticOnly;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
            // For a body's compound shape the triangle index carries the child index, which
            // Resolve needs to find the collider. Without shape info -1 is passed.
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            ColliderRec* rec = w->Resolve(r.m_collisionObject, child);
            // Returning the current fraction without calling the base leaves the ray at its
            // present length, so a filtered collider does not hide one behind it.
            if (!rec) return m_closestHitFraction;
            if ((rec->trigger && !triggers) || !InMask(mask, rec->collider->gameObject()->layer()))
                return m_closestHitFraction;
            // Set only after the filters, together with the base class's hit data, so found names
            // the collider that the stored point and normal belong to.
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
                if (!r->hullPlanes.empty()) {
                    HullTest(*r, o);
                    return true;
                }
            } else {
                auto* b = static_cast<BodyRec*>(o->getUserPointer());
                // A body without solids also passes this test, and the loop below then reports
                // nothing. One solid that is not a box sends the whole body to Bullet's test
                // instead.
                const bool boxes = std::all_of(b->solids.begin(), b->solids.end(), [](const ColliderRec* c) {
                    return c->collider->shape() == Collider::Shape::Box;
                });
                if (boxes) {
                    for (ColliderRec* c : b->solids) {
                        // Filled in the way Bullet reports a compound child, so that
                        // addSingleResult can tell which of the body's boxes was hit.
                        btCollisionWorld::LocalShapeInfo info;
                        info.m_shapePart = -1;
                        info.m_triangleIndex = c->childIndex;
                        // A solid's pose is relative to its body, so it is composed with the
                        // body's. With the body at (10,0,0) unrotated and the solid at (0,2,0),
                        // the box is tested at (10,2,0).
                        SlabTest(*c, b->lastPos + b->lastRot * c->pos, b->lastRot * c->rot, o, &info);
                    }
                    return true;
                }
            }
            btCollisionWorld::rayTestSingle(fromT, toT, o, o->getCollisionShape(), o->getWorldTransform(), *result);
            return true;
        }
        // A static convex hull: the ray clipped by each face's half-space.
        void HullTest(const ColliderRec& r, const btCollisionObject* o) {
            const Quaternion inv = glm::inverse(r.rot);
            // The ray is moved into the hull's own space, where the planes are stored, rather than
            // moving each plane into the world.
            const Vector3 lo = inv * (FromBt(from) - r.pos);
            // Left unnormalised on purpose of the units: ld spans the whole segment, so t below is
            // a fraction of it and compares directly with m_closestHitFraction.
            const Vector3 ld = inv * FromBt(to - from);
            float tmin = -1e30f, tmax = 1e30f;
            const std::array<float, 4>* entry = nullptr;
            for (const auto& pl : r.hullPlanes) {
                const Vector3 n(pl[0], pl[1], pl[2]);
                // dist is positive outside the face. For a plane with normal (1,0,0) and offset 1,
                // a ray from x = 5 with ld.x = -8 gives dist 4, denom -8 and t 0.5, which is the
                // point x = 1.
                const float denom = glm::dot(n, ld), dist = glm::dot(n, lo) - pl[3];
                // A ray parallel to a face never crosses it: outside that face it misses the hull,
                // inside it the face sets no limit.
                if (std::fabs(denom) < 1e-12f) {
                    if (dist > 0.f) return;
                    continue;
                }
                const float t = -dist / denom;
                // A negative denom means the ray is entering this half-space. The latest entry and
                // the earliest exit bound the part inside the hull, and the latest entered face
                // gives the normal.
                if (denom < 0.f) {
                    if (t > tmin) {
                        tmin = t;
                        entry = &pl;
                    }
                } else {
                    tmax = std::min(tmax, t);
                }
                if (tmin > tmax) return;
            }
            // Rays that start inside a hull do not hit it.
            if (!entry || tmin < 0.f || tmin > result->m_closestHitFraction) return;
            const Vector3 n((*entry)[0], (*entry)[1], (*entry)[2]);
            // The normal is already rotated into the world, hence the true passed on below. With
            // false Bullet would rotate it again by the object's transform.
            btCollisionWorld::LocalRayResult hit(o, nullptr, ToBt(r.rot * n), tmin);
            result->addSingleResult(hit, true);
        }
        void SlabTest(ColliderRec& r, const Vector3& pos, const Quaternion& rot, const btCollisionObject* o,
                      btCollisionWorld::LocalShapeInfo* info) {
            // Bullet keeps a box's half extents shrunk by the collision margin, so the margin is
            // added back to get the full size.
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
                // Entry and exit of one slab, as fractions of the segment. For half extent 1, lo =
                // -10 and ld = 20, they are 0.45 and 0.55, so a ray of length 20 hits at distance
                // 9.
                float t1 = (-h[i] - lo[i]) / ld[i], t2 = (h[i] - lo[i]) / ld[i];
                if (t1 > t2) std::swap(t1, t2);
                // The strict comparison lets the earlier axis keep the normal when a ray enters
                // exactly through an edge.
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
            // The face that was entered looks back against the ray, so its normal has the opposite
            // sign to ld on that axis.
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
        // Inverse direction and signs are what btRayAabb2 and the broadphase walk read. A zero
        // component gets a huge value instead of a division by zero.
        broad.m_rayDirectionInverse[i] = rayDir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / rayDir[i];
        broad.m_signs[static_cast<size_t>(i)] = broad.m_rayDirectionInverse[i] < 0 ? 1u : 0u;
    }
    // rayDir has unit length, so this limit is the ray's length in world units, unlike the 0 to 1
    // fractions of the exact tests.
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
            // A hit at fraction 0 cannot be beaten, so the remaining candidates are skipped.
            if (cb.m_closestHitFraction > btScalar(0))
                visit->process(index.statics[static_cast<size_t>(id)]->getBroadphaseHandle());
        });
        if (!fits) return false;
        // needsCollision would refuse bodies and their colliders anyway when staticOnly is set, so
        // the moving list is not walked.
        if (staticOnly) return true;
        for (btCollisionObject* o : index.moving) {
            if (cb.m_closestHitFraction == btScalar(0)) break;
            btBroadphaseProxy* p = o->getBroadphaseHandle();
            // Cheap rejection by the segment's bounding box before the ray test against the same
            // bounds. Objects without a broadphase proxy are passed over.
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
        // The fraction is scaled by the clamped length, so the distance is in world units whatever
        // the length of dirIn was.
        hit->distance = cb.m_closestHitFraction * dist;
    }
    return true;
}

// Compares bounding boxes, not shapes: a rotated collider can count although its surface stays
// clear of the box.
bool PhysicsWorld::AnyStaticInBox(const Vector3& lo, const Vector3& hi) {
    if (dirty_) Rebuild();
    if (gridDirty_) BuildRayIndex();
    // An empty optional means the grid did not answer, and the broadphase is asked instead. A
    // definite false is returned as it is.
    if (const std::optional<bool> any = solids_.grid.AnyOverlap(lo, hi, kRayGridCells)) return *any;
    struct Callback : btBroadphaseAabbCallback {
        bool found = false;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (o->getUserIndex() == kColliderTag) {
                auto* r = static_cast<const ColliderRec*>(o->getUserPointer());
                // Triggers and colliders that belong to a body do not count. found is never reset,
                // so later proxies cannot undo a yes.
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
void PhysicsWorld::BodiesInBox(const Vector3& lo, const Vector3& hi, const Rigidbody* ignore, F&& f) const {
    const btVector3 blo = ToBt(lo), bhi = ToBt(hi);
    // Each entry is read as a BodyRec without checking its tag, so this list must hold bodies
    // only. Nothing is rebuilt here; callers refresh the world and the index first.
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

// Errs towards yes, so false is the firm answer. ignore exempts one body and has no effect on
// static colliders.
bool PhysicsWorld::AnySolidInBox(const Vector3& lo, const Vector3& hi, const Rigidbody* ignore) {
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

// Appends to out without clearing it. True with nothing added means the box is empty, while false
// means the grid could not answer and out is unchanged.
bool PhysicsWorld::SolidBoundsInBox(const Vector3& lo, const Vector3& hi, const Rigidbody* ignore,
                                    std::vector<std::pair<Vector3, Vector3>>& out) {
    if (dirty_) Rebuild();
    if (gridDirty_) BuildRayIndex();
    // This list is a member kept between calls for its memory, so the previous query's boxes have
    // to go first.
    boxScratch_.clear();
    if (!solids_.grid.CollectOverlaps(lo, hi, kRayGridCells, boxScratch_)) return false;
    for (const AabbGrid::Box& b : boxScratch_) out.emplace_back(b.lo, b.hi);
    BodiesInBox(lo, hi, ignore, [&](const Vector3& bl, const Vector3& bh) {
        out.emplace_back(bl, bh);
        return true;
    });
    return true;
}

}  // namespace engine
