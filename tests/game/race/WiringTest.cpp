// A component set up without a reference it needs says so once, by name,
// however many frames it then runs, and the step that needs it does nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ai/OpponentControl.h"
#include "game/boat/SteeringWheel2.h"
#include "game/race/ProgressTracker.h"
#include "game/race/Statistics.h"
#include "support/SceneHarness.h"

namespace {

using namespace engine;

// Runs one case per component: it is put alone on an object named "Boat", the scene takes 120
// steps with the log captured, and the captured lines are then counted. Each case brings the
// function that adds the component and the text the log must hold, so one test body serves them
// all.
struct WiringCase {
    const char* name;
    std::function<void(GameObject&)> add;
    std::string said;
};

class MissingWiring : public ::testing::TestWithParam<WiringCase> {};

TEST_P(MissingWiring, IsSaidOnceByName) {
    const WiringCase& c = GetParam();
    testing_support::SceneHarness h;
    // The capture starts before the scene is built, so a message logged during creation counts as
    // well as one from a later step.
    Log::Capture log;
    h.Build([&] { c.add(*h.Create("Boat")); });
    h.Step(120);
    size_t said = 0, missing = 0;
    for (const std::string& line : log.Lines()) {
        said += line.find(c.said) != std::string::npos ? 1 : 0;
        // This count is wider than the one above: a second "not found" line with other wording
        // leaves said at 1 but makes missing 2.
        missing += line.find("not found") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(said, 1u);
    EXPECT_EQ(missing, 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Components, MissingWiring,
    ::testing::Values(WiringCase{"RacerWithoutARace", [](GameObject& g) { g.AddComponent<game::Statistics>(); },
                                 "Statistics on 'Boat': RaceManager not found; this racer's progress is not kept"},
                      WiringCase{"WheelWithoutItsImage", [](GameObject& g) { g.AddComponent<game::SteeringWheel2>(); },
                                 "SteeringWheel2 on 'Boat': UI_Element not found; the wheel takes no touches"},
                      WiringCase{"DriverWithoutARacer", [](GameObject& g) { g.AddComponent<game::OpponentControl>(); },
                                 "OpponentControl on 'Boat': RaceEntrant not found; the boat does not navigate"}),
    [](const ::testing::TestParamInfo<WiringCase>& i) { return std::string(i.param.name); });

}  // namespace
