#pragma once
// Orders the racers by race completion every frame and writes their ranks
// twice a second ("SetCarRank"). One live instance per scene.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class ProgressTracker;

class RankManager : public engine::Component {
public:
    struct Ranker {
        engine::Ref<engine::GameObject> racer;
        float raceCompletion = 0.f;
        float speedRecord = 0.f;
        // Ascending by value; equal values compare as equal.
        static bool Less(const Ranker& a, const Ranker& b, bool bySpeed);
    };

    static engine::Ref<RankManager> instance;

    RankManager();

    std::vector<Ranker> racerRanks = std::vector<Ranker>(100);
    std::vector<engine::Ref<ProgressTracker>> racerStats;
    int totalRacers = 0;
    int currentRacers = 0;

    void OnCreate() override;
    void OnFirstActive() override;
    void OnFrame() override;

    void RefreshRacerCount();
    void SetCarRank();
};

}  // namespace game
