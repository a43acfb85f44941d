// Paint in the race: the player's boat wears its stored garage paint, each
// AI boat a random one of four, all from the shared paint table.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Content.h"
#include "engine/render/MeshRenderer.h"
#include "game/ai/AIShipTextChange.h"
#include "game/boat/PlayerTextChange.h"
#include "game/state/BoatPaints.h"
#include "game/state/PrefKeys.h"
#include "support/ParamNames.h"
#include "support/SceneHarness.h"

namespace paint_test {

using namespace engine;
using namespace game;

// Checks that a boat's main material slot ends up in the colour its paint number calls for. The
// player cases store preferences first, build a boat whose four materials come from the paint
// table, step once and read the slot back. The AI case does the same for sixty boats, but takes
// the number from each boat's own random pick. The other tests query the table and the pick
// mapping without a scene. This grey stands for the boat's own colour throughout, so getting it
// back means paint 1 or no paint.
const Vector4 kOwn{0.5f, 0.5f, 0.5f, 1.f};

struct PlayerCase {
    const char* name;
    int selected;  // "SelectedBoat"
    int stored;    // "PlyerMatSelDB" + that boat
    int expected;  // paint shown, 0 = the boat's own
};

class PlayerPaint : public ::testing::TestWithParam<PlayerCase> {};

TEST_P(PlayerPaint, TheStoredPaintOfTheSelectedBoat) {
    const PlayerCase& c = GetParam();
    testing_support::SceneHarness harness;
    PrefStore::SetInt(keys::SelectedBoat, c.selected);
    PrefStore::SetInt(keys::Key(keys::PlyerMatSelDB, c.selected), c.stored);
    // A decoy under a different boat's key: boat 4 when boat 3 is selected, otherwise boat 3. With
    // selection 0 and stored paint 3, a component that fell back to boat 3 would show paint 2 and
    // fail.
    PrefStore::SetInt(keys::Key(keys::PlyerMatSelDB, c.selected == 3 ? 4 : 3), 2);  // another boat's paint
    MeshRenderer* model = nullptr;
    PlayerTextChange* paint = nullptr;
    harness.Build([&] {
        GameObject* boat = World::Get().CreateObject("Boat");
        model = Content::AddModel(boat, "Boat3");
        model->SetColor(0, kOwn);
        paint = boat->AddComponent<PlayerTextChange>();
        paint->ThisObjMaterials = {boat};
        PaintMaterial* m[4] = {&paint->MatObj1, &paint->MatObj2, &paint->MatObj3, &paint->MatObj4};
        // Paints count from 1 and the array from 0. The table row is boat 3 in each case, because
        // that is the model built here, even when the selection is 0.
        for (int p = 1; p <= 4; ++p) *m[p - 1] = BoatPaints::Player(3, p, kOwn);
    });
    const Vector4 accent = model->GetColor(1);
    harness.Step();
    const Vector4 want = c.expected == 0 ? kOwn : BoatPaints::Player(3, c.expected, kOwn).color;
    EXPECT_EQ(model->GetColor(0), want);
    EXPECT_EQ(model->GetColor(1), accent) << "only the main slot is painted";
}

INSTANTIATE_TEST_SUITE_P(Stored, PlayerPaint,
                         ::testing::Values(PlayerCase{"boat3_paint4", 3, 4, 4}, PlayerCase{"boat3_paint2", 3, 2, 2},
                                           PlayerCase{"boat3_paint1", 3, 1, 1}, PlayerCase{"never_painted", 3, 0, 0},
                                           PlayerCase{"out_of_range", 3, 5, 0},
                                           PlayerCase{"no_boat_selected", 0, 3, 3}),
                         [](const auto& i) { return testing_support::ParamName(i.param.name); });

TEST(PaintTable, PaintOneIsTheBoatsOwnAndEveryBoatHasThreeOthers) {
    for (int boat = 1; boat <= 9; ++boat) {
        SCOPED_TRACE(boat);
        EXPECT_EQ(BoatPaints::Player(boat, 1, kOwn).color, kOwn);
        // Equal colours collapse into one entry, so a size of 3 proves that paints 2 to 4 differ
        // from each other as well as from the boat's own.
        std::set<std::tuple<float, float, float>> colours;
        for (int p = 2; p <= 4; ++p) {
            const Vector4 c = BoatPaints::Player(boat, p, kOwn).color;
            EXPECT_NE(c, kOwn);
            colours.insert({c.r, c.g, c.b});
        }
        EXPECT_EQ(colours.size(), 3u);
    }
    EXPECT_EQ(BoatPaints::Player(10, 2, kOwn).color, kOwn);
    EXPECT_EQ(BoatPaints::Player(2, 5, kOwn).color, kOwn);
}

TEST(AiPaint, ThePickMapsToThePaintsWithTheSecondTwiceAsLikely) {
    // Indexed by the pick: 1 and 2 both give paint 2, and picks outside 0 to 4 give 0.
    const int want[5] = {1, 2, 2, 3, 4};
    for (int pick = 0; pick <= 4; ++pick) EXPECT_EQ(AIShipTextChange::PaintOfPick(pick), want[pick]) << pick;
    EXPECT_EQ(AIShipTextChange::PaintOfPick(5), 0);
    EXPECT_EQ(AIShipTextChange::PaintOfPick(-1), 0);
}

TEST(AiPaint, EachBoatDrawsAPickAtCreationAndWearsItsPaint) {
    testing_support::SceneHarness harness;
    std::vector<std::pair<AIShipTextChange*, MeshRenderer*>> boats;
    harness.Build([&] {
        // With an even draw, one given pick is missing from 60 boats with a chance of 0.8^60,
        // about 1.5 in a million, so the check for all five picks hardly ever fails by luck.
        for (int k = 0; k < 60; ++k) {
            GameObject* g = World::Get().CreateObject("AI" + std::to_string(k));
            MeshRenderer* r = Content::AddModel(g, "AIBoat1");
            auto* paint = g->AddComponent<AIShipTextChange>();
            paint->ThisObjMaterials = {g};
            PaintMaterial* m[4] = {&paint->MatObj1, &paint->MatObj2, &paint->MatObj3, &paint->MatObj4};
            for (int p = 1; p <= 4; ++p) *m[p - 1] = BoatPaints::Ai(p);
            boats.emplace_back(paint, r);
        }
    });
    harness.Step();
    std::map<int, int> picks;
    for (auto& [paint, r] : boats) {
        ASSERT_GE(paint->rndcounter, 0);
        ASSERT_LE(paint->rndcounter, 4);
        ++picks[paint->rndcounter];
        EXPECT_EQ(r->GetColor(0), BoatPaints::Ai(AIShipTextChange::PaintOfPick(paint->rndcounter)).color);
    }
    EXPECT_EQ(picks.size(), 5u) << "every pick turns up among 60 boats";
    std::set<std::tuple<float, float, float>> paints;
    // The four AI paints must differ, or the colour match above could not tell one pick's paint
    // from another's.
    for (int p = 1; p <= 4; ++p)
        paints.insert({BoatPaints::Ai(p).color.r, BoatPaints::Ai(p).color.g, BoatPaints::Ai(p).color.b});
    EXPECT_EQ(paints.size(), 4u);
}

}  // namespace paint_test
