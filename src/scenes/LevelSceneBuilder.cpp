#include "scenes/LevelSceneBuilder.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace scenes {

using namespace engine;

void BuildLevelScene(Scene&, int level) {
    World& w = World::Get();
    GameObject* canvas = w.CreateObject("Canvas");
    GameObject* label = w.CreateObject("LevelTitle", canvas);
    label->AddComponent<Text>()->SetText("Level " + std::to_string(level));
}

}  // namespace scenes
