// A level whose course file is broken: a message, one log line and back to
// the menu, never an empty race.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/race/RaceManager.h"
#include "scenes/SceneList.h"
#include "scenes/UnreadableCourseScene.h"
#include "support/SceneHarness.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// The shipped assets, with level 4's course replaced by `text`.
class BrokenLevelFour : public ::testing::Test {
protected:
    // The process id in the name keeps two test processes apart, and the removal clears what an
    // earlier process with the same id may have left. Everything but the broken course is a
    // symlink, so nothing is copied.
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("tr-unreadable-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "courses");
        for (const auto& e : fs::directory_iterator(TR_ASSETS_DIR))
            if (e.path().filename() != "courses") fs::create_directory_symlink(e.path(), root_ / e.path().filename());
        // The courses directory is a real one, linked file by file. Were it one symlink, Write
        // would overwrite the shipped level04.json.
        for (const auto& e : fs::directory_iterator(fs::path(TR_ASSETS_DIR) / "courses"))
            if (e.path().filename() != "level04.json")
                fs::create_symlink(e.path(), root_ / "courses" / e.path().filename());
        previous_ = Resources::root();
        Resources::SetRoot(root_.string());
    }
    void TearDown() override {
        // The asset root is shared by the whole process, so it goes back before the tree does.
        // Removing a symlink leaves its target alone.
        Resources::SetRoot(previous_);
        fs::remove_all(root_);
    }
    // Opening truncates, so each text replaces the last. The temporary stream closes at the end of
    // the statement, before a scene reads the file.
    void Write(const std::string& text) { std::ofstream(root_ / "courses" / "level04.json") << text; }

    fs::path root_;
    std::string previous_;
};

TEST_F(BrokenLevelFour, ShowsAMessageLogsOnceAndReturnsToTheMenu) {
    const char* const broken[] = {
        "{\"format\": 1, \"level\": 1e400}",  // a number beyond a double
        "{\"format\": 1, \"level\": \"four\"}",
        "",  // an empty file
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        testing_support::SceneHarness harness;
        Write(text);
        scenes::RegisterAll();
        Log::Capture log;
        // Level 4 has build index 5, as the menu holds index 1 and level 1 index 2.
        SceneManager::LoadScene(5);
        World::Get().SwitchSceneNow();
        harness.Step();
        EXPECT_EQ(SceneManager::activeBuildIndex(), 5);
        EXPECT_FALSE(game::RaceManager::instance);
        GameObject* message = GameObject::Find("Canvas/CourseErrorPanel/Message");
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->GetComponent<Text>()->text(), scenes::UnreadableCourseScene::kMessage);
        // One line names the course and what is wrong with it.
        std::vector<std::string> about;
        for (const std::string& line : log.Lines())
            if (line.find("level04.json") != std::string::npos) about.push_back(line);
        // Must stop the test on failure, because about[0] is read next.
        ASSERT_EQ(about.size(), 1u) << ::testing::PrintToString(log.Lines());
        EXPECT_NE(about[0].find("level04.json\": "), std::string::npos) << about[0];
        EXPECT_NE(about[0].find("; back to the menu"), std::string::npos) << about[0];

        // Allows 60 steps for each second shown and 60 to spare: a message of 3 seconds would get
        // 240.
        EXPECT_TRUE(harness.StepUntil([] { return SceneManager::activeBuildIndex() == 1; },
                                      static_cast<int>(60 * (scenes::UnreadableCourseScene::kSecondsShown + 1))));
    }
}

}  // namespace
