#pragma once
// How hard an AI boat drives. The AI driver owns the value; the race manager
// picks it from the stored difficulty and hands it to every AI boat.
namespace game {

enum class AiDifficulty { Custom = 0, Easy = 1, Meduim = 2, Hard = 3, RaceStart = 4 };

inline const char* AiDifficultyName(AiDifficulty d) {
    switch (d) {
        case AiDifficulty::Custom:
            return "Custom";
        case AiDifficulty::Easy:
            return "Easy";
        case AiDifficulty::Meduim:
            return "Meduim";
        case AiDifficulty::Hard:
            return "Hard";
        case AiDifficulty::RaceStart:
            return "RaceStart";
    }
    return "";
}

}  // namespace game
