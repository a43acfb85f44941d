#pragma once
// A frame-rate readout: once per `_hudRefreshRate` seconds of real time
// (paused games included) the text shows "FPS: " and the whole frames per
// second of the last frame. A frame whose real frame time gives no
// countable rate (0, or too short to count) is skipped.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class HUDFPS : public engine::Component {
public:
    engine::Ref<engine::Text> _fpsText;
    float _hudRefreshRate = 1.f;  // seconds
    float _timer = 0.f;           // unscaled time of the next refresh

    void OnFrame() override;
};

}  // namespace game
