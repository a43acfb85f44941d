/*
 * Logs the name of the object in each collision that starts, skipping collisions that carry none.
 */
#include "game/decor/TESTSCRIPT.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision.h"

namespace game {

using namespace engine;

void TESTSCRIPT::OnCollisionEnter(const Collision& c) {
    if (c.gameObject) Log::Debug("{}", c.gameObject->name);
}

}  // namespace game
