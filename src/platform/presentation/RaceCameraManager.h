#pragma once
// The race's two camera rigs: the starting-grid camera that shows the field
// before the start, and the player camera that follows the player's boat.
// Only one is live at a time: enabling one switches the other's object off
// (with it its camera and audio listener).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace platform {

class RaceCameraManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> startingGridCamera;
    engine::Ref<engine::GameObject> playerCamera;

    void ActivateStartingGridCamera();
    void ActivatePlayerCamera();

    bool startingGridActive() const;
    bool playerActive() const;

private:
    void Select(bool grid);
};

}  // namespace platform
