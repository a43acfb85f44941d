#pragma once
// An arrow that fills in 2 s and starts again empty: the image's fill grows
// by half the frame time each frame and drops to 0 once it reaches 1.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace game {

class FillingArrow : public engine::Component {
public:
    engine::Ref<engine::Image> fillingImage;

    void OnFrame() override;
};

}  // namespace game
