/*
 * Keeps the racers' standings in two steps that run at different rates. OnFrame copies race
 * progress from racerStats into racerRanks and sorts it with the leader first; SetCarRank later
 * turns the positions into the ranks stored on the racers' Statistics. Those ranks feed back into
 * the next sort as a tie-break. RefreshRacerCount supplies the list and the counts that both steps
 * rely on, so it has to run again after racers spawn or are knocked out.
 */
#include "game/race/RankManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/race/ProgressTracker.h"
#include "game/race/RaceManager.h"
#include "game/race/Statistics.h"

namespace game {

using namespace engine;

Ref<RankManager> RankManager::instance;

bool RankManager::Ranker::Less(const Ranker& a, const Ranker& b, bool bySpeed) {
    return bySpeed ? a.speedRecord < b.speedRecord : a.raceCompletion < b.raceCompletion;
}

// The name bound here has to match the string given to InvokeRepeating.
RankManager::RankManager() { Bind("SetCarRank", &RankManager::SetCarRank); }

void RankManager::OnCreate() { instance = this; }

void RankManager::OnFirstActive() { InvokeRepeating("SetCarRank", 0.1f, 0.5f); }

// Adds racers not yet listed and drops those knocked out, so calling it again makes no duplicates.
// totalRacers still counts knocked-out racers, while currentRacers does not.
void RankManager::RefreshRacerCount() {
    std::vector<Statistics*> all = FindObjectsOfType<Statistics>(true);
    totalRacers = static_cast<int>(all.size());
    for (Statistics* s : all) {
        ProgressTracker* pt = s->GetComponent<ProgressTracker>();
        if (!pt) continue;
        auto it = std::find_if(racerStats.begin(), racerStats.end(),
                               [pt](const Ref<ProgressTracker>& r) { return r.get() == pt; });
        if (s->knockedOut) {
            if (it != racerStats.end()) racerStats.erase(it);
        } else if (it == racerStats.end()) {
            racerStats.emplace_back(pt);
        }
    }
    if (static_cast<int>(racerRanks.size()) > totalRacers) racerRanks.resize(static_cast<size_t>(totalRacers));
    currentRacers = static_cast<int>(racerStats.size());
}

void RankManager::OnFrame() {
    RaceManager* rm = RaceManager::instance.get();
    const int n = std::min(currentRacers, static_cast<int>(racerRanks.size()));
    for (int i = 0; i < n && i < static_cast<int>(racerStats.size()); ++i) {
        ProgressTracker* pt = racerStats[static_cast<size_t>(i)].get();
        if (!pt) continue;
        Statistics* s = pt->GetComponent<Statistics>();
        Ranker& r = racerRanks[static_cast<size_t>(i)];
        r.racer = pt->gameObject();
        // Taking off a sliver per rank keeps level racers in their present order: at completion
        // 50, rank 1 scores 49.9999 and rank 2 scores 49.9998, so they do not swap places from
        // frame to frame.
        r.raceCompletion = pt->raceCompletion - (s ? static_cast<float>(s->rank) / 10000.f : 0.f);
        r.speedRecord = s ? s->speedRecord : 0.f;
    }
    const bool bySpeed = rm && rm->_raceType == RaceType::SpeedTrap;
    // A stable insertion sort: the order barely changes from frame to frame,
    // so this is a pass over a handful of racers with no buffer to allocate
    // (the same order a stable sort gives).
    for (size_t i = 1; i < racerRanks.size(); ++i) {
        if (!Ranker::Less(racerRanks[i], racerRanks[i - 1], bySpeed)) continue;
        Ranker moving = std::move(racerRanks[i]);
        size_t j = i;
        for (; j > 0 && Ranker::Less(moving, racerRanks[j - 1], bySpeed); --j) racerRanks[j] = std::move(racerRanks[j - 1]);
        racerRanks[j] = std::move(moving);
    }
    // The sort is ascending, so reversing puts the furthest or fastest racer at index 0, which
    // SetCarRank numbers as rank 1 outside drift races.
    std::reverse(racerRanks.begin(), racerRanks.end());
}

void RankManager::SetCarRank() {
    RaceManager* rm = RaceManager::instance.get();
    for (int i = 0; i < currentRacers && i < static_cast<int>(racerRanks.size()); ++i) {
        GameObject* racer = racerRanks[static_cast<size_t>(i)].racer.get();
        Statistics* s = racer ? racer->GetComponent<Statistics>() : nullptr;
        if (!s) continue;
        // Drift races rank by medal; drift points live on the drift component,
        // which this build does not have, so every drifter scores 0 points.
        if (rm && rm->_raceType == RaceType::Drift) {
            const int p = 0;
            s->rank = p >= rm->goldDriftPoints     ? 1
                      : p >= rm->silverDriftPoints ? 2
                      : p >= rm->bronzeDriftPoints ? 3
                                                   : 4;
        } else {
            s->rank = i + 1;
        }
    }
}

}  // namespace game
