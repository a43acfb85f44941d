// A missing reference is said once per component and reference, by name.
#include "engine/core/MissingReference.h"

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/SceneHarness.h"

namespace {

using namespace engine;

// An empty component is enough here, because the report takes its owner and its wording as
// arguments.
class Needy : public Component {};

// Counts the lines that contain the text, not how often it occurs in them.
size_t CountOf(const Log::Capture& log, const std::string& text) {
    size_t n = 0;
    for (const std::string& line : log.Lines()) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
}

TEST(MissingReference, SaidOncePerComponentAndReference) {
    testing_support::SceneHarness h;
    Needy* a = nullptr;
    Needy* b = nullptr;
    h.Build([&] {
        a = h.Create("Boat A")->AddComponent<Needy>();
        b = h.Create("Boat B")->AddComponent<Needy>();
    });
    // Capture starts after the build, so the total below counts only what the reports write.
    Log::Capture log;
    // Nine calls name three different pairs of component and reference, so three lines are
    // expected: two for Boat A and one for Boat B.
    for (int frame = 0; frame < 3; ++frame) {
        ReportMissingReference(*a, "Needy", "the course", "the boat stays put");
        ReportMissingReference(*a, "Needy", "the wheel", "no steering");
        ReportMissingReference(*b, "Needy", "the course", "the boat stays put");
    }
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(CountOf(log, "Needy on 'Boat A': the course not found; the boat stays put"), 1u);
    EXPECT_EQ(CountOf(log, "Needy on 'Boat A': the wheel not found; no steering"), 1u);
    EXPECT_EQ(CountOf(log, "Needy on 'Boat B': the course not found"), 1u);
}

TEST(MissingReference, AComponentMadeAfterOneIsGoneIsToldAgain) {
    testing_support::SceneHarness h;
    Log::Capture log;
    for (int k = 0; k < 3; ++k) {
        Needy* n = nullptr;
        h.Build([&] { n = h.Create("Boat")->AddComponent<Needy>(); });
        ReportMissingReference(*n, "Needy", "the course", "the boat stays put");
        World::Get().Destroy(n->gameObject());
        // The step lets the destruction run before the next component is made. The new one may get
        // the same address, and must still be reported, so three rounds give three lines.
        h.Step();
    }
    EXPECT_EQ(CountOf(log, "Needy on 'Boat': the course not found"), 3u);
}

}  // namespace
