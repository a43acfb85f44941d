#pragma once
// Plays a scripted run the way `--script` does: the script's stored values
// go in before boot, then the scene loads and the script runs frame by frame
// until it finishes. Every failed line is reported as a test failure.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/ScriptPlayer.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "support/SceneHarness.h"

namespace testing_support {

inline void PlayScript(SceneHarness& h, const std::string& path, int scene, int maxFrames) {
    engine::ScriptPlayer script;
    std::string error;
    ASSERT_TRUE(script.Load(path, error)) << error;
    script.ApplyPrefsBeforeBoot();
    engine::SceneManager::LoadScene(scene);
    engine::World::Get().SwitchSceneNow();
    for (int frame = 0; frame < maxFrames && !script.finished(); ++frame) {
        h.Step(1);
        script.Update();
    }
    EXPECT_TRUE(script.finished());
    for (const std::string& f : script.failures()) ADD_FAILURE() << f;
    EXPECT_EQ(script.exitCode(), 0);
}

}  // namespace testing_support
