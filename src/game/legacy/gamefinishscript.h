#pragma once
// The finish line of a classic race: racers are counted in the order they
// cross it. The player crossing first completes the level ("You Are 1st");
// crossing later fails it ("You Are 2nd", "You Are 3rd", the title kept
// beyond) and lets every ship drive on.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class GameManager;
class LevelData;

class gamefinishscript : public engine::Component {
public:
    int count = 0;  // racers that crossed the line
    engine::Ref<engine::Text> finishtitle;
    engine::Ref<GameManager> gamemanagerscript;
    engine::Ref<LevelData> levelDataScript;

    void OnFirstActive() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    // A racer counts once, however many of its colliders cross.
    std::vector<engine::Ref<engine::GameObject>> crossed_;
    bool playerDecided_ = false;
};

}  // namespace game
