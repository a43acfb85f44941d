#pragma once
// On a ring of the player's chain: the player driving through it passes the
// chain's current ring (GameManager::RingsGenerator).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class GameManager;

class RingsGenerator : public engine::Component {
public:
    engine::Ref<GameManager> gameManager;  // found when first active

    void OnFirstActive() override;
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
