/*
 * Hides its object through a delayed call by name, which the constructor binds and the frame
 * update schedules.
 */
#include "game/decor/DisableObjecta.h"

#include "engine/core/GameObject.h"

namespace game {

using namespace engine;

DisableObjecta::DisableObjecta() { Bind("DisableObjects", &DisableObjecta::DisableObjects); }

void DisableObjecta::DisableObjects() { gameObject()->SetActive(false); }

void DisableObjecta::OnFrame() { Invoke("DisableObjects", kDelay); }

}  // namespace game
