#pragma once
// Places a course's per-difficulty objects under "DifficultyObjects" of the
// course root: one group per difficulty ("EasyDifficultyObj",
// "MediumDifficultyObj", "HardDifficultyObj"), switched by the
// game::EasyDifficultyTrigger on the group parent.
#include "scenes/course/Course.h"

namespace engine {
class GameObject;
}

namespace scenes {

// Nothing is placed for a course without such objects.
engine::GameObject* PlaceDifficultyObjects(const Course& course, engine::GameObject* root);

}  // namespace scenes
