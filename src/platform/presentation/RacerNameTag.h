#pragma once
// A floating name tag over a racer: after every frame it sits at the racer's
// position plus `offset` (world axes) and shows the racer's name in the
// text or the world label of its object, when it has one. It goes away
// with its racer.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace platform {

class RacerNameTag : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    engine::Vector3 offset{0.f, 3.f, 0.f};
    std::string racerName;

    void Follow(engine::GameObject* racer, const std::string& name);
    void OnAfterFrame() override;
};

}  // namespace platform
