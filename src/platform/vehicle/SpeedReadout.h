#pragma once
// A dashboard readout: each frame it shows the speed of the vehicle
// controller on the object tagged "Player" (found when it appears) in the
// configured unit, e.g. "84 KMH".
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace platform {

class VehicleController;

class SpeedReadout : public engine::Component {
public:
    engine::Ref<engine::Text> readout;
    engine::Ref<VehicleController> vehicle;

    void OnFrame() override;
};

}  // namespace platform
