/*
 * Gives each race type the word that DataLoader compares with the stored preference, so a changed
 * word would no longer match values already stored; a number outside the enumeration gives an
 * empty string.
 */
#include "game/race/RaceEnums.h"

namespace game {

const char* RaceTypeName(RaceType t) {
    switch (t) {
        case RaceType::Circuit:
            return "Circuit";
        case RaceType::LapKnockout:
            return "LapKnockout";
        case RaceType::TimeTrial:
            return "TimeTrial";
        case RaceType::SpeedTrap:
            return "SpeedTrap";
        case RaceType::Checkpoints:
            return "Checkpoints";
        case RaceType::Elimination:
            return "Elimination";
        case RaceType::Drift:
            return "Drift";
    }
    return "";
}

}  // namespace game
