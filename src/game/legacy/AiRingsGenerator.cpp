/*
 * Tells the game manager when an AI ship enters this trigger; other racers are ignored, as is a
 * missing manager.
 */
#include "game/legacy/AiRingsGenerator.h"

#include "game/legacy/GameManager.h"
#include "game/legacy/RacerBody.h"

namespace game {

void AiRingsGenerator::OnTriggerEnter(engine::Collider* other) {
    engine::GameObject* racer = RacerBody(other);
    if (racer && racer->CompareTag("aiship") && gameManager) gameManager->AiRingsgenerator();
}

}  // namespace game
