/*
 * Converts the integers the menu stores into one race setup and back, and derives from that setup
 * what a race needs: AI difficulty, win cash and the next unlock key. Small helpers check each
 * range on the way in, so a type or difficulty outside its range becomes an empty optional. Write
 * goes the other way and touches only the parts asked for. The derived getters work on the fields
 * alone and never go back to the store.
 */
#include "game/race/RaceSetup.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"

namespace game {

using engine::Log;
using engine::PrefStore;

namespace {

// The race types the menu offers, in their stored order.
constexpr RaceType kStoredTypes[] = {RaceType::Circuit, RaceType::Checkpoints, RaceType::LapKnockout};

// The stored number is an index into kStoredTypes, so the order of that array is part of the save
// format: 2 reads as LapKnockout, 3 as none.
std::optional<RaceType> TypeOf(int stored) {
    if (stored < 0 || stored > 2) return std::nullopt;
    return kStoredTypes[stored];
}

// The inverse of TypeOf, found by searching the same array, so the two cannot disagree.
std::optional<int> StoredType(RaceType type) {
    for (int k = 0; k < 3; ++k)
        if (kStoredTypes[k] == type) return k;
    return std::nullopt;
}

// The cast holds only while the enumerators keep the values 0 to 2.
std::optional<SetupDifficulty> DifficultyOf(int stored) {
    if (stored < 0 || stored > 2) return std::nullopt;
    return static_cast<SetupDifficulty>(stored);
}

bool BoatWithPaint(int boat) { return boat >= 1 && boat <= 9; }

}  // namespace

RaceSetup RaceSetup::Read() {
    RaceSetup s;
    s.raceType = TypeOf(PrefStore::GetInt(keys::RaceTypeDb));
    s.laps = PrefStore::GetInt(keys::LapNoDb);
    s.racers = PrefStore::GetInt(keys::AiRacerNoDb);
    s.difficulty = DifficultyOf(PrefStore::GetInt(keys::DifficultyDb));
    // Build index 2 is therefore level 1.
    s.level = engine::SceneManager::activeBuildIndex() - 1;
    s.boat = PrefStore::GetInt(keys::SelectedBoat);
    // The paint key is built from the boat, so the boat has to be read first.
    if (BoatWithPaint(s.boat)) s.paint = PrefStore::GetInt(keys::Key(keys::PlyerMatSelDB, s.boat));
    return s;
}

void RaceSetup::Write(unsigned parts) const {
    if (parts & TypePart) {
        const std::optional<int> stored = raceType ? StoredType(*raceType) : std::nullopt;
        if (stored)
            PrefStore::SetInt(keys::RaceTypeDb, *stored);
        else
            Log::Warning("race setup: race type {} has no stored form; {} left as it is",
                         raceType ? RaceTypeName(*raceType) : "(none)", keys::RaceTypeDb);
    }
    if (parts & LapsPart) PrefStore::SetInt(keys::LapNoDb, laps);
    if (parts & RacersPart) PrefStore::SetInt(keys::AiRacerNoDb, racers);
    if (parts & DifficultyPart) {
        if (difficulty)
            PrefStore::SetInt(keys::DifficultyDb, static_cast<int>(*difficulty));
        else
            Log::Warning("race setup: no difficulty to store; {} left as it is", keys::DifficultyDb);
    }
    if (parts & BoatPart) PrefStore::SetInt(keys::SelectedBoat, boat);
    // The key comes from this object's boat, even when BoatPart is not among the parts.
    if (parts & PaintPart) {
        if (BoatWithPaint(boat))
            PrefStore::SetInt(keys::Key(keys::PlyerMatSelDB, boat), paint);
        else
            Log::Warning("race setup: boat {} has no paint key; paint {} not stored", boat, paint);
    }
}

std::optional<int> RaceSetup::BoatPaint() const {
    if (!BoatWithPaint(boat) || paint < 1 || paint > 4) return std::nullopt;
    return paint;
}

AiDifficulty RaceSetup::AiDifficultyOr(AiDifficulty keep) const {
    if (!difficulty) return keep;
    switch (*difficulty) {
        case SetupDifficulty::Easy:
            return AiDifficulty::Easy;
        case SetupDifficulty::Medium:
            return AiDifficulty::Meduim;
        case SetupDifficulty::Hard:
            return AiDifficulty::Hard;
    }
    return keep;
}

int RaceSetup::WinCash() const {
    // An empty optional equals neither value, so no stored difficulty pays 3000.
    if (difficulty == SetupDifficulty::Easy) return 1000;
    if (difficulty == SetupDifficulty::Medium) return 2000;
    return 3000;
}

std::optional<std::string> RaceSetup::NextLevelUnlockKey() const {
    // Level 11 gives the key of level 12, the highest one; level 12 gives none.
    if (!difficulty || level < 1 || level > 11) return std::nullopt;
    static const char* const kPrefix[] = {keys::EUnlockedLevel, keys::MUnlockedLevel, keys::HUnlockedLevel};
    return keys::Key(kPrefix[static_cast<int>(*difficulty)], level + 1);
}

}  // namespace game
