/*
 * Builds small physics scenes and records the contacts that happen in them. A test places
 * colliders with Box, adds bodies with Body and advances the world with Steps at 0.02 s each, so
 * 50 steps make a second. ContactLog components count the callbacks for checking afterwards.
 */
#pragma once
// Small helpers shared by the physics tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Water.h"
#include "support/SceneHarness.h"

namespace physics_test {

using namespace engine;

// Counts the contact callbacks its object receives.
class ContactLog : public Component {
public:
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    int collisionEnter = 0, collisionExit = 0;
    std::vector<Collider*> enteredBy;
    Collision lastCollision;
    std::vector<GameObject*> collidedWith;
    void OnTriggerEnter(Collider* other) override {
        ++triggerEnter;
        enteredBy.push_back(other);
    }
    void OnTriggerStay(Collider*) override { ++triggerStay; }
    void OnTriggerExit(Collider*) override { ++triggerExit; }
    void OnCollisionEnter(const Collision& c) override {
        ++collisionEnter;
        // Copied, so a test can read it after the callback has returned.
        lastCollision = c;
        collidedWith.push_back(c.gameObject);
    }
    void OnCollisionExit(const Collision&) override { ++collisionExit; }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() : harness(0.02f) {
        // Physics settings and water are shared by all tests, so changes such as ignored layer
        // pairs are undone here and again at the end.
        Physics::ResetSettings();
        Water::Reset();
    }
    ~PhysicsTest() override { Physics::ResetSettings(); }

    GameObject* Box(const std::string& name, Vector3 pos, Vector3 size, bool trigger = false,
                    GameObject* parent = nullptr) {
        GameObject* g = harness.Create(name, parent);
        // The position is in world space even under a parent, so place the parent first.
        g->transform().SetPosition(pos);
        auto* b = g->AddComponent<BoxCollider>();
        b->size = size;
        b->isTrigger = trigger;
        return g;
    }
    Rigidbody* Body(GameObject* g, float mass = 1.f, bool gravity = true) {
        auto* rb = g->AddComponent<Rigidbody>();
        rb->mass = mass;
        rb->useGravity = gravity;
        rb->angularDrag = 0.f;
        return rb;
    }
    void Steps(int n) { harness.Step(n); }

    testing_support::SceneHarness harness;
};

}  // namespace physics_test
