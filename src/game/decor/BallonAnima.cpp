#include "game/decor/BallonAnima.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

using namespace engine;

namespace {
// Positions this close count as the same point.
constexpr float kSamePoint = 1e-5f;

// Moves toward the target (never past it); true when it is there.
bool Approach(Transform& t, const GameObject* target, float step) {
    if (!target) return false;
    const Vector3 goal = target->transform().position();
    t.SetPosition(Math3::MoveTowards(t.position(), goal, step));
    return glm::length(t.position() - goal) <= kSamePoint;
}
}  // namespace

void BallonAnima::OnFirstActive() { counter = 1; }

void BallonAnima::OnFrame() {
    const float step = speed * Time::deltaTime();
    Transform& t = *transform();
    if (counter == 1 && Approach(t, Target1.get(), step)) counter = 2;
    if (counter == 2 && Approach(t, Target2.get(), step)) counter = 1;
}

}  // namespace game
