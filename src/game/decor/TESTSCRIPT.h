#pragma once
// Writes the name of whatever its object touches to the debug log.
#include "engine/core/Component.h"

namespace game {

class TESTSCRIPT : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
