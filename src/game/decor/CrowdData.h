#pragma once
// A scene's crowd object, carried as a value (read by nothing in the game).
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

struct CrowdData {
    engine::Ref<engine::GameObject> Crowd;
};

}  // namespace game
