#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Light* Light::main() {
    for (Light* l : FindObjectsOfType<Light>())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

Vector3 Light::direction() const { return Math3::Normalized(transform()->forward()); }

}  // namespace engine
