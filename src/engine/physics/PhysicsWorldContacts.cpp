// Which pairs meet (layers, the respawn layer, trigger boxes by a separating
// axis test) and the enter / stay / exit callbacks of the touching pairs.
#include <utility>

#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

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

void PhysicsWorld::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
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
        for (ColliderRec* r : body->solids)
            if (r->collider->shape() != Collider::Shape::Box || r->childIndex < 0) return false;
        // The body's bounds hold all its boxes: bounds clear of the trigger
        // along one of its own axes leave every box clear along that axis,
        // which the test below would find for each (the margin covers the
        // rounding of the two ways of measuring the gap).
        if (const btBroadphaseProxy* p = other->getBroadphaseHandle()) {
            const btVector3 th = static_cast<const btBoxShape*>(trigger->shape.get())->getHalfExtentsWithMargin();
            const btTransform& tt = trigger->object->getWorldTransform();
            const btVector3 c = (p->m_aabbMax + p->m_aabbMin) * btScalar(0.5);
            const btVector3 e = (p->m_aabbMax - p->m_aabbMin) * btScalar(0.5);
            const btVector3 t = c - tt.getOrigin();
            bool inside = true;
            for (int i = 0; i < 3; ++i) {
                const btVector3 axis = tt.getBasis().getColumn(i);
                const btScalar spread = e.x() * btFabs(axis.x()) + e.y() * btFabs(axis.y()) + e.z() * btFabs(axis.z());
                const btScalar gap = btFabs(t.dot(axis));
                if (gap > th[i] + spread + kContactSlop + btScalar(1e-3)) return true;
                inside = inside && gap + spread < th[i] - btScalar(1e-3);
            }
            // The bounds well inside the trigger: so is every box (a boat
            // crossing a wide zone spends most steps like this).
            if (inside) {
                for (ColliderRec* r : body->solids) triggerTouches_.emplace_back(trigger, r);
                return true;
            }
        }
        for (ColliderRec* r : body->solids)
            boxes[count++] = {r, other->getWorldTransform() * body->compound->getChildTransform(r->childIndex)};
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
    std::vector<Pair>& current = stepPairs_;
    current.clear();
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
    // Copies, not pointers into the lists: a callback may remove a collider,
    // and its pairs with it, during the delivery.
    std::vector<Pair>&entered = entered_, &stayed = stayed_, &exited = exited_;
    entered.clear();
    stayed.clear();
    exited.clear();
    for (Pair& p : current) {
        if (!findPair(pairs_, p.a, p.b))
            entered.push_back(p);
        else if (p.trigger)  // colliders in contact hear nothing while they stay
            stayed.push_back(p);
    }
    for (Pair& p : pairs_)
        if (!findPair(current, p.a, p.b)) exited.push_back(p);
    pairs_.swap(current);  // the last step's list keeps its room for the next
    if (!entered.empty() || !exited.empty() || !stayed.empty()) Deliver(entered, stayed, exited);
}

void PhysicsWorld::Deliver(const std::vector<Pair>& entered, const std::vector<Pair>& stayed,
                           const std::vector<Pair>& exited) {
    using Kind = DeliveryEvent::Kind;
    using Event = DeliveryEvent;
    // The kept lists, taken for this delivery (a delivery a callback set off
    // starts from empty ones) and handed back at the end.
    std::vector<Event> events = std::move(deliveryEvents_);
    std::vector<Component*> listeners = std::move(deliveryListeners_);
    events.clear();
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
            if (!c) continue;
            if (e.trigger && e.kind == Kind::Stay && !(c->wants() & Component::kWantsTriggerStay)) continue;
            if (!c->isActiveAndEnabled()) continue;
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
    events.clear();  // let go of the colliders' references
    deliveryEvents_ = std::move(events);
    deliveryListeners_ = std::move(listeners);
}

}  // namespace engine
