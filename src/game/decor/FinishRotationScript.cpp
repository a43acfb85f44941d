/*
 * Spins its object in proportion to frame time, so the turn rate does not depend on frame rate.
 */
#include "game/decor/FinishRotationScript.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

using namespace engine;

void FinishRotationScript::OnAfterFrame() { transform()->Rotate(Vec3::back, Speed * Time::deltaTime(), Space::Self); }

}  // namespace game
