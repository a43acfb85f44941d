#pragma once
// The race's enumerations (the number is the stored value).
namespace game {

enum class RaceType {
    Circuit = 0,
    LapKnockout = 1,
    TimeTrial = 2,
    SpeedTrap = 3,
    Checkpoints = 4,
    Elimination = 5,
    Drift = 6
};
enum class RaceState { StartingGrid = 0, Racing = 1, Paused = 2, Complete = 3, KnockedOut = 4, Replay = 5 };
enum class PlayerSpawnPosition { Randomized = 0, Selected = 1 };
enum class AISpawnType { Randomized = 0, Order = 1 };
enum class TimerType { CountUp = 0, CountDown = 1 };

const char* RaceTypeName(RaceType t);

}  // namespace game
