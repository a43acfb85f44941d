/*
 * Sets up a boat's body and hull box on its root object, reusing a body or hull that is already
 * there.
 */
#include "platform/vehicle/BoatRig.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace platform {

using namespace engine;

Rigidbody* RigHull(GameObject& root, const BoatHandling& h) {
    Rigidbody* rb = root.GetComponent<Rigidbody>();
    if (!rb) rb = root.AddComponent<Rigidbody>();
    rb->mass = h.mass;
    rb->drag = 0.05f;
    rb->angularDrag = 0.5f;
    // An existing hull keeps its size. A new box is 0.8 high around 0.45, so its underside sits
    // 0.05 above the root's origin.
    if (!root.transform().Find("Hull")) {
        GameObject* hull = World::Get().CreateObject("Hull", &root);
        hull->transform().SetLocalPosition({0.f, 0.45f, 0.f});
        auto* box = hull->AddComponent<BoxCollider>();
        box->size = {h.width, 0.8f, h.length + 0.6f};
    }
    return rb;
}

}  // namespace platform
