/*
 * Spins its object about its local up axis, in proportion to frame time.
 */
#include "game/decor/RotationScript.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

using namespace engine;

void RotationScript::OnFrame() { transform()->Rotate(Vec3::up, kDegreesPerSecond * Time::deltaTime(), Space::Self); }

}  // namespace game
