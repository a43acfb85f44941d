#pragma once
// A racer's count of position-check volumes ("poscheck") passed, and the
// label over the racer that shows its place. The label's canvas is shown 22 s
// after the racer first becomes active ("CanvasShoww").
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class WorldLabel;
}  // namespace engine

namespace game {

class CarPositioning : public engine::Component {
public:
    CarPositioning();

    int i = 0;
    engine::Ref<engine::WorldLabel> postionText;
    engine::Ref<engine::GameObject> PosCanvas;

    void CanvasShoww();
    void OnFirstActive() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    // The volume counted last: a racer whose hull and bumper both enter a
    // volume passes it once.
    engine::Ref<engine::GameObject> lastVolume_;
};

}  // namespace game
