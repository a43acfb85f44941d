#pragma once
// The scene's directional light (the sun): it shines along its transform's
// forward. The first active one lights the scene; without one a default sun
// stands high in the south-west.
#include "engine/core/Component.h"

namespace engine {

class Light : public Component {
public:
    Vector3 color{1.f, 0.97f, 0.9f};
    float intensity = 1.f;

    Light();
    ~Light() override;
    Light(const Light&) = delete;
    Light& operator=(const Light&) = delete;

    // The first active and enabled light in the scenes' order.
    static Light* main();
    Vector3 direction() const;  // the way the light travels (world, unit)
};

}  // namespace engine
