// One fixed step: (1) rebuild the Bullet objects when bodies or colliders
// came, went or changed shape; (2) push script moves of transforms and the
// bodies' velocities and pending forces into Bullet; (3) step; (4) write
// poses and velocities back, apply drag; (5) compare the touching collider
// pairs with the previous step's and deliver enter / stay / exit callbacks
// (PhysicsWorldContacts.cpp).
//
// Script moves are found by comparing each transform's pose with the pose
// the physics last saw or wrote (Transform::hasChanged alone is not enough
// when a renderer also clears it).
#include <algorithm>
#include <cmath>
#include <new>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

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

void StepWorld::updateAabbs() {
    if (!awakeKnown_ || getForceUpdateAllAabbs()) {
        mayWake_.clear();
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* o = m_collisionObjects[i];
            if (getForceUpdateAllAabbs() || !o->isStaticObject() || o->isActive()) mayWake_.push_back(o);
        }
        awakeKnown_ = !getForceUpdateAllAabbs();
    }
    for (btCollisionObject* o : mayWake_)
        if (getForceUpdateAllAabbs() || o->isActive()) updateSingleAabb(o);
}

StepWorld::StepWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                     btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
    // The world owns its island manager and frees it as it made it.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    islands_ = new (btAlignedAlloc(sizeof(MovingIslands), 16)) MovingIslands();
    m_islandManager = islands_;
}

void MovingIslands::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
    fullPass_ = !known_;
    if (fullPass_) {
        btSimulationIslandManager::updateActivationState(world, dispatcher);
        moving_.clear();
        const btCollisionObjectArray& all = world->getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i)
            if (!all[i]->isStaticOrKinematicObject()) moving_.push_back(all[i]);
        known_ = true;
        return;
    }
    int index = 0;
    for (btCollisionObject* o : moving_) {
        o->setIslandTag(index++);
        o->setCompanionId(-1);
        o->setHitFraction(btScalar(1.));
    }
    initUnionFind(index);
    findUnions(dispatcher, world);
}

void MovingIslands::storeIslandActivationState(btCollisionWorld* world) {
    if (fullPass_) {
        btSimulationIslandManager::storeIslandActivationState(world);
        return;
    }
    int index = 0;
    for (btCollisionObject* o : moving_) {
        o->setIslandTag(getUnionFind().find(index));
        getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
        o->setCompanionId(-1);
        ++index;
    }
}

void StepWorld::createPredictiveContacts(btScalar timeStep) {
    if (getDispatchInfo().m_useContinuous) {
        btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
        return;
    }
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1.f);
}

void StepWorld::saveKinematicState(btScalar timeStep) {
    // Bullet walks every object of the world for these; the course has
    // hundreds and the kinematic bodies are listed as they are added.
    for (btRigidBody* body : kinematic_)
        if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
}

void StepWorld::predictUnconstraintMotion(btScalar timeStep) {
    if (getDispatchInfo().m_useContinuous) {
        btDiscreteDynamicsWorld::predictUnconstraintMotion(timeStep);
        return;
    }
    // Our bodies carry no damping of Bullet's (drag is the game's own; the
    // construction leaves its extra damping off), and Bullet's damping of an
    // undamped body multiplies by 1 to the power of the step: nothing to do
    // for those.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        if (body->getLinearDamping() == 0.f && body->getAngularDamping() == 0.f) continue;
        body->applyDamping(timeStep);
    }
}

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
    // A step's shape check already listed the colliders whose pose may have
    // changed; otherwise every collider is looked at.
    auto readPose = [&](ColliderRec& r) {
        const Transform* t = r.transform;
        r.poseSeen = t->poseVersion();
        r.centerSeen = r.collider->center;
        const Quaternion rot = t->rotation();
        const Vector3 pos = t->TransformPoint(r.collider->center);
        if (pos == r.pos && rot == r.rot) return;
        r.pos = pos;
        r.rot = rot;
        r.object->setWorldTransform(btTransform(ToBt(rot), ToBt(pos)));
        world_->updateSingleAabb(r.object.get());
        if (!r.body) gridDirty_ = true;
    };
    if (forStep && posesListed_) {
        for (ColliderRec* r : poseChanged_) readPose(*r);
        return;
    }
    for (auto& rp : colliders_) {
        ColliderRec& r = *rp;
        // Most of the course never moves: skip what has not been touched.
        if (r.object && !PoseSeen(r)) readPose(r);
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
    // Shape edits (size, radius, trigger flag, scale) rebuild the world. The
    // same pass lists the colliders with an object of their own whose pose
    // or centre changed since it was last read (nothing between here and
    // PushPoses moves a transform or edits a collider).
    poseChanged_.clear();
    posesListed_ = true;
    bool rebuilt = false;
    for (ColliderRec* r : watched_) {
        if (ShapeChanged(*r)) {
            Rebuild();
            rebuilt = true;
            break;
        }
        if (r->object && !PoseSeen(*r)) poseChanged_.push_back(r);
    }
    // Static scenery promised to stay as built: a sweep a second of steps
    // keeps a broken promise from going unseen.
    if (!rebuilt && stepsToSweep_-- == 0) {
        stepsToSweep_ = kFixedSweepSteps - 1;
        for (ColliderRec* r : fixed_) {
            if (ShapeChanged(*r)) {
                FixedChanged(*r, "changed shape");
                Rebuild();
                break;
            }
            if (r->object && !PoseSeen(*r)) {
                // A parent touched without moving gives a new version too.
                const Transform* t = r->transform;
                if (t->TransformPoint(r->collider->center) != r->pos || t->rotation() != r->rot)
                    FixedChanged(*r, "moved");
                poseChanged_.push_back(r);
            }
        }
        if (!dirty_ && std::any_of(fixed_.begin(), fixed_.end(), [](const ColliderRec* r) { return r->fixedWarned; })) {
            // What moved is checked every step from now on.
            for (ColliderRec* r : fixed_) r->fixed = !r->fixedWarned;
            ListColliders();
        }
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

void PhysicsWorld::FixedChanged(ColliderRec& r, const char* what) {
    if (r.fixedWarned) return;
    r.fixedWarned = true;
    Log::Warning("physics: the static object '{}' {} after it was built; its collider is followed again "
                 "(clear isStatic on what moves)",
                 r.collider->gameObject()->name, what);
}

void PhysicsWorld::SyncTransforms() {
    if (dirty_) Rebuild();
    PushPoses(Time::fixedDeltaTime(), false);
}

}  // namespace engine
