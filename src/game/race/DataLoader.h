#pragma once
// Loads the race preferences that were stored before the scene: the player's
// boat template, the player's name and the optional race-preference keys.
#include <string>

#include "engine/core/Component.h"

namespace game {

class RaceManager;

class DataLoader : public engine::Component {
public:
    std::string ResourceFolder = "PlayerVehicles/";

    // Each step only when its key exists.
    void LoadRacePreferences();
};

}  // namespace game
