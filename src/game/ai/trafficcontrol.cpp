/*
 * Flips the active state of TrafficCars on the first tagged collider to enter and latches trig, so
 * further ones do nothing until a tagged collider leaves and releases it.
 */
#include "game/ai/trafficcontrol.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace game {

using namespace engine;

namespace {
bool IsController(const Collider* c) { return c && c->gameObject()->CompareTag("crowdcontroller"); }
}  // namespace

void trafficcontrol::OnTriggerEnter(Collider* other) {
    if (!IsController(other) || trig) return;
    trig = true;
    if (GameObject* cars = TrafficCars.get()) cars->SetActive(!cars->activeSelf());
}

void trafficcontrol::OnTriggerExit(Collider* other) {
    if (IsController(other)) trig = false;
}

}  // namespace game
