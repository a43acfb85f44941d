#pragma once
// The classic races: one scene per entry of the classic menu's two level
// lists, built on a water course of assets/courses. The course's data gives
// the layout: the grid slots are the spawn poses, the path (from the node
// after the line) is the checkpoint path and the AI ships' routes, and the
// finish line is moved back along the path behind the grid, so one lap ends
// just before the grid. Position checks stand at every other path node;
// levels with the ring challenge lay a ring at every other node between them.
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace scenes {

struct LegacyLevel {
    std::string scene;  // "LegacyA1" ...
    char list;          // 'A' or 'B': which level list of the classic menu
    int level;          // the entry in its list, 1..3 (the race's currentLevel)
    int course;         // the course file, 1..12
    bool rings;         // the ring challenge
};

inline constexpr const char* kLegacyMenuName = "LegacyMenu";
inline constexpr int kLegacyMenuScene = 14;  // build index; the races follow it
const std::vector<LegacyLevel>& LegacyLevels();
// The build index of a classic race scene (kLegacyMenuScene + 1 + its place in LegacyLevels()).
int LegacyLevelBuildIndex(const LegacyLevel& level);

void BuildLegacyRaceScene(engine::Scene& scene, const LegacyLevel& level);

}  // namespace scenes
