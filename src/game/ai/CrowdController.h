#pragma once
// Hands the "crowdcontroller" tag to the player's boat: once the boat tagged
// "Player" exists, its solid colliders' objects (its hull) are tagged
// "crowdcontroller", which is what the course's traffic switches react to.
// The boat's own tag stays "Player"; the component then switches itself off.
#include "engine/core/Component.h"

namespace game {

class CrowdController : public engine::Component {
public:
    void OnFrame() override;
};

}  // namespace game
