#pragma once
namespace engine {
class GameObject;
class Scene;
}

namespace scenes {
// Build indices 2 to 13: the race levels 1 to 12. Builds the course of
// assets/courses/levelNN.json (path, grid, finish line, checkpoints), the
// "RaceManager" object (race manager, ranking, preferences loader), the
// "SoundManager", the HUD
// canvases "Canvas" and "WavoCanvas", and registers the race templates.
void BuildLevelScene(engine::Scene& scene, int level);
// Gives a placed course (CourseBuilder::Place) its trigger boxes and models.
void DressCourse(engine::GameObject* root);
}  // namespace scenes
