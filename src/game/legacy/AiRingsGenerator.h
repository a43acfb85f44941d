#pragma once
// On a ring of the AI ships' chain: a ship ("aiship") driving through it
// passes that chain's current ring (GameManager::AiRingsgenerator).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class GameManager;

class AiRingsGenerator : public engine::Component {
public:
    engine::Ref<GameManager> gameManager;  // set by the scene

    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
