#pragma once
// Loads a level scene as built for play (levels count from 1; the scene's
// build index is one more) and runs its first frame.
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "scenes/SceneList.h"
#include "support/SceneHarness.h"

namespace testing_support {

inline void LoadLevel(SceneHarness& h, int level) {
    scenes::RegisterAll();
    engine::SceneManager::LoadScene(level + 1);
    engine::World::Get().SwitchSceneNow();
    h.Step();
}

}  // namespace testing_support
