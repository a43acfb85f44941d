#pragma once
// The race the player sets up in the menu, as one value. The menu writes its
// parts to the store as they are chosen; the race scene reads the whole of it
// back once. Stored values are not checked: a value outside the ones the menu
// writes reads as "none", and each reader then keeps what it had.
#include <optional>
#include <string>

#include "game/race/AiDifficulty.h"
#include "game/race/RaceEnums.h"

namespace game {

// The three difficulties the menu offers, numbered as they are stored.
enum class SetupDifficulty { Easy = 0, Medium = 1, Hard = 2 };

struct RaceSetup {
    // "RaceTypeDb": 0 circuit, 1 checkpoints, 2 lap knockout.
    std::optional<RaceType> raceType;
    // "LapNoDb" and "AiRacerNoDb" as stored (the race clamps them); the racer
    // count is the number of boats, the player's included.
    int laps = 0;
    int racers = 0;
    // "DifficultyDb": 0 easy, 1 medium, 2 hard.
    std::optional<SetupDifficulty> difficulty;
    // The level of the active scene (build index - 1); not stored: the menu
    // loads the level's scene and the scene knows its own number.
    int level = 0;
    // "SelectedBoat": 1 to 9, 0 = no boat confirmed yet.
    int boat = 0;
    // "PlyerMatSelDB" + boat: paint 1 to 4 of the selected boat, 0 = never
    // confirmed (read only for boats 1 to 9).
    int paint = 0;

    // The parts a write stores.
    enum Part : unsigned {
        TypePart = 1u << 0,
        LapsPart = 1u << 1,
        RacersPart = 1u << 2,
        DifficultyPart = 1u << 3,
        BoatPart = 1u << 4,
        PaintPart = 1u << 5,
    };

    // Everything stored, with the level of the active scene.
    static RaceSetup Read();
    // Stores the given parts (an OR of Part). A race type the menu does not
    // offer, an empty difficulty, or the paint of a boat outside 1 to 9 has no
    // stored form: that part is left as it is and a warning logged.
    void Write(unsigned parts) const;

    // The boat the menu starts from: no boat confirmed stands for boat 1.
    int MenuBoat() const { return boat == 0 ? 1 : boat; }
    bool JetSki() const { return boat == 9; }
    // The confirmed paint of a boat 1 to 9, when it is one of the four.
    std::optional<int> BoatPaint() const;
    // The AI difficulty of the race; `keep` when none is stored.
    AiDifficulty AiDifficultyOr(AiDifficulty keep) const;
    // The cash a win pays: 1000 easy, 2000 medium, 3000 hard and any other value.
    int WinCash() const;
    // The key a win opens: the next level of the same difficulty, for levels 1
    // to 11 of a stored difficulty.
    std::optional<std::string> NextLevelUnlockKey() const;
    // The first easy level: its first win retires the tutorial icon.
    bool TutorialLevel() const { return difficulty == SetupDifficulty::Easy && level == 1; }
};

}  // namespace game
