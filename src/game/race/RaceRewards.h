#pragma once
// What a finishing position earns besides the game's cash: an amount of the
// second currency ("Currency") and keys of a vehicle and a track to unlock.
#include <string>

namespace game {

struct RaceRewards {
    int currency = 0;
    std::string vehicleUnlock;
    std::string trackUnlock;
};

}  // namespace game
