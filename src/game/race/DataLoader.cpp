/*
 * Copies the race choices kept in PrefStore into the fields of the RaceManager singleton.
 * RaceManager::OnCreate calls it after setting the instance, because without one nothing is
 * loaded. A key that is absent, or a word that is not recognised, leaves the field as it was, so
 * the scene's values act as defaults. RaceManager::OnFirstActive later puts the laps and racers of
 * RaceSetup over the ones loaded here.
 */
#include "game/race/DataLoader.h"

#include "engine/core/Log.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Templates.h"
#include "engine/prefs/PrefStore.h"
#include "game/race/RaceManager.h"
#include "game/state/PrefKeys.h"
#include "game/state/StoredAmount.h"

namespace game {

using engine::Log;
using engine::PrefStore;

namespace {
// The most of the stored player name the standings show.
constexpr size_t kMaxNameBytes = 40;
}  // namespace

void DataLoader::LoadRacePreferences() {
    RaceManager* rm = RaceManager::instance.get();
    if (!rm) {
        ReportMissingReference(*this, "DataLoader", "RaceManager", "the race preferences are not loaded");
        return;
    }
    if (PrefStore::HasKey(keys::PlayerVehicle)) {
        // The path is checked before it is taken over, so that SpawnRacers gets a template that
        // exists. With the default ResourceFolder a stored "Boat" is looked up as
        // "PlayerVehicles/Boat".
        const std::string path = ResourceFolder + PrefStore::GetString(keys::PlayerVehicle);
        if (engine::Templates::Has(path))
            rm->playerCar = path;
        else  // an unknown boat: the scene's own boat races in its place
            Log::Error("Please add a player vehicle!");
    }
    if (PrefStore::HasKey(keys::PlayerName)) {
        const std::string name = PrefStore::GetStringPrefix(keys::PlayerName, kMaxNameBytes);
        if (!name.empty()) rm->playerName = name;
    }
    if (PrefStore::HasKey(keys::Laps)) {
        rm->totalLaps = PrefStore::GetInt(keys::Laps);
        Log::Info("Loading Laps : {}", rm->totalLaps);
    }
    if (PrefStore::HasKey(keys::Opponents)) {
        // The stored number leaves out the player, hence the 1: 5 opponents make 6 racers.
        rm->totalRacers = StoredAmount::Sum(PrefStore::GetInt(keys::Opponents), 1);
        Log::Info("Loading Racers : {}", rm->totalRacers);
    }
    if (PrefStore::HasKey(keys::AiDifficulty)) {
        const std::string d = PrefStore::GetString(keys::AiDifficulty);
        bool known = true;
        if (d == "Easy")
            rm->aiDifficulty = AiDifficulty::Easy;
        else if (d == "Medium")
            rm->aiDifficulty = AiDifficulty::Meduim;
        else if (d == "Hard")
            rm->aiDifficulty = AiDifficulty::Hard;
        else
            known = false;
        if (known) Log::Info("Loading AI Difficulty : {}", AiDifficultyName(rm->aiDifficulty));
    }
    if (PrefStore::HasKey(keys::RaceType)) {
        const std::string t = PrefStore::GetString(keys::RaceType);
        static const RaceType kTypes[] = {RaceType::Circuit,   RaceType::LapKnockout, RaceType::TimeTrial,
                                          RaceType::SpeedTrap, RaceType::Checkpoints, RaceType::Elimination,
                                          RaceType::Drift};
        if (t.empty()) {
            Log::Info("Race type was not loaded");
        } else {
            // The stored word has to equal a RaceTypeName exactly, case included; with no match
            // _raceType keeps its value and nothing is logged.
            for (RaceType k : kTypes)
                if (t == RaceTypeName(k)) {
                    rm->_raceType = k;
                    Log::Info("Loading Race Type : {}", RaceTypeName(k));
                }
        }
    }
}

}  // namespace game
