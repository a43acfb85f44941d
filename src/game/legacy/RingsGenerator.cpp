/*
 * Passes the player's trigger contact on to the GameManager; contacts by other racers, or without
 * a manager, do nothing.
 */
#include "game/legacy/RingsGenerator.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/legacy/GameManager.h"
#include "game/legacy/RacerBody.h"

namespace game {

using namespace engine;

void RingsGenerator::OnFirstActive() {
    // A manager that is already assigned is kept; the search only fills an empty reference.
    if (!gameManager) gameManager = FindObjectOfType<GameManager>();
    if (!gameManager) Log::Warning("RingsGenerator: no GameManager in the scene");
}

void RingsGenerator::OnTriggerEnter(Collider* other) {
    GameObject* racer = RacerBody(other);
    if (racer && racer->CompareTag("Player") && gameManager) gameManager->RingsGenerator();
}

}  // namespace game
