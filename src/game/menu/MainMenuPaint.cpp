// The paint of the garage's showcase boats: four paints for each of the nine
// boats, one applier each. Boats 1-5 and 7 paint a list of objects; boats 6
// and 8 both material slots of one renderer; the jet ski (9) slot 0 only.
#include "engine/prefs/PrefStore.h"
#include "game/menu/MainMenuTiderunnerz.h"
#include "game/race/RaceSetup.h"

namespace game {

using namespace engine;

namespace {

// The main material of every listed object's renderer.
void ApplyToObjects(const std::vector<Ref<GameObject>>& targets, const PaintMaterial& m) {
    for (const auto& t : targets) {
        // Unset entries and objects without a renderer are skipped, and the rest of the list is
        // still painted.
        if (!t) continue;
        auto* r = t->GetComponent<PaintRenderer>();
        if (!r) continue;
        // A renderer without materials gets its first one; otherwise slot 0 alone is replaced and
        // further slots keep theirs.
        if (r->materials().empty())
            r->materials().push_back(m);
        else
            r->materials()[0] = m;
    }
}

// The first `slots` slots of one renderer's material list, written back whole.
void ApplyToSlots(PaintRenderer* renderer, const PaintMaterial& m, int slots) {
    if (!renderer) return;
    // Works on a copy, so the renderer changes only when SetMaterials receives the finished list.
    std::vector<PaintMaterial> list = renderer->materials();
    // A list that is too short grows to `slots` entries; a longer one keeps the rest. With slots =
    // 2, one material becomes two, and of three the third is untouched.
    if (static_cast<int>(list.size()) < slots) list.resize(static_cast<size_t>(slots), m);
    for (int i = 0; i < slots; ++i) list[static_cast<size_t>(i)] = m;
    renderer->SetMaterials(std::move(list));
}

}  // namespace

PaintMaterial* MainMenuTiderunnerz::MaterialOf(int boat, int paint) {
    // Rows are boats and columns are paints: boat 4, paint 3 is m[3][2], NewBoat1MatObj3. The
    // entries point at the members, so a caller can change the material itself through the result.
    PaintMaterial* m[9][4] = {{&SpeederMatObj1, &SpeederMatObj2, &SpeederMatObj3, &SpeederMatObj4},
                              {&RocketMatObj1, &RocketMatObj2, &RocketMatObj3, &RocketMatObj4},
                              {&RacerMatObj1, &RacerMatObj2, &RacerMatObj3, &RacerMatObj4},
                              {&NewBoat1MatObj1, &NewBoat1MatObj2, &NewBoat1MatObj3, &NewBoat1MatObj4},
                              {&NewBoat2MatObj1, &NewBoat2MatObj2, &NewBoat2MatObj3, &NewBoat2MatObj4},
                              {&NewBoat3MatObj1, &NewBoat3MatObj2, &NewBoat3MatObj3, &NewBoat3MatObj4},
                              {&NewBoat4MatObj1, &NewBoat4MatObj2, &NewBoat4MatObj3, &NewBoat4MatObj4},
                              {&NewBoat5MatObj1, &NewBoat5MatObj2, &NewBoat5MatObj3, &NewBoat5MatObj4},
                              {&JetskiBoat9MatObj1, &JetskiBoat9MatObj2, &JetskiBoat9MatObj3, &JetskiBoat9MatObj4}};
    // Both numbers count from 1, so 0 is out of range too and gives nullptr.
    if (boat < 1 || boat > 9 || paint < 1 || paint > 4) return nullptr;
    return m[boat - 1][paint - 1];
}

int MainMenuTiderunnerz::PaintCounterOf(int boat) const {
    // Same boat order as the counter table in PaintBoat, which writes what is read here; a change
    // to one order must be made in both.
    const int counters[] = {SpeederBoatMatSelCounter, RocketBoatMatSelCounter, RacerBoatMatSelCounter,
                            NewBoat1MatSelCounter,    NewBoat2MatSelCounter,   NewBoat3MatSelCounter,
                            NewBoat4MatSelCounter,    NewBoat5MatSelCounter,   JetskiBoat9MatSelCounter};
    return boat >= 1 && boat <= 9 ? counters[boat - 1] : 0;
}

bool MainMenuTiderunnerz::ApplyPaint(int boat, int paint) {
    // This is the range check PaintBoat counts on. A false result means that nothing was painted
    // and no counter changed.
    if (boat < 1 || boat > 9 || paint < 1 || paint > 4) return false;
    // Every applier paints its boat; the one with a click of its own is called
    // as such.
    if (boat == 4 && paint == 4)
        NewBoat1Mat4_Click();
    else
        PaintBoat(boat, paint);
    return true;
}

void MainMenuTiderunnerz::SetBoatMaterialsInStart() {
    const RaceSetup stored = RaceSetup::Read();
    // Only the stored boat is repainted, and its counter is set along with it; the others keep the
    // materials they came with. A stored boat 4 with paint 4 goes through its own handler and so
    // plays the click here as well.
    if (const std::optional<int> paint = stored.BoatPaint()) ApplyPaint(stored.boat, *paint);
}

// Puts material `paint` on boat `boat`'s target and remembers it in the
// boat's counter (both in range: only the appliers call it).
void MainMenuTiderunnerz::PaintBoat(int boat, int paint) {
    // MaterialOf returns nullptr out of range, so this dereference depends on the callers'
    // numbers.
    const PaintMaterial& m = *MaterialOf(boat, paint);
    // Pointers rather than values, so that the assignment at the end reaches the member.
    int* counters[] = {&SpeederBoatMatSelCounter, &RocketBoatMatSelCounter, &RacerBoatMatSelCounter,
                       &NewBoat1MatSelCounter,    &NewBoat2MatSelCounter,   &NewBoat3MatSelCounter,
                       &NewBoat4MatSelCounter,    &NewBoat5MatSelCounter,   &JetskiBoat9MatSelCounter};
    // The boats painted through a single renderer have their own cases; the remaining ones share
    // the default.
    switch (boat) {
        case 6:
            ApplyToSlots(NewBoat3Materials.get(), m, 2);
            break;
        case 8:
            ApplyToSlots(NewBoat5Materials.get(), m, 2);
            break;
        // The jet ski passes 1, so any further slot of its renderer keeps its material.
        case 9:
            ApplyToSlots(JetskiBoat9Materials.get(), m, 1);
            break;
        default: {
            // Indexed by boat - 1. The nullptr holds the place of boat 6 so that boat 7 finds its
            // list at index 6. The table ends there, so boats 6, 8 and 9 must keep their own cases
            // above.
            const std::vector<Ref<GameObject>>* lists[] = {&SpeederBoat1Materials, &RocketBoat2Materials,
                                                           &RacerBoat3Materials,   &NewBoat1Materials,
                                                           &NewBoat2Materials,     nullptr,
                                                           &NewBoat4Materials};
            ApplyToObjects(*lists[boat - 1], m);
            break;
        }
    }
    *counters[boat - 1] = paint;
}

// clang-format off
void MainMenuTiderunnerz::SpeederMat1_Click() { PaintBoat(1, 1); }
// A swatch press changes the model and the counter only. Nothing is stored until BoatSelect_Click
// writes the paint.
void MainMenuTiderunnerz::SpeederMat2_Click() { PaintBoat(1, 2); }
void MainMenuTiderunnerz::SpeederMat3_Click() { PaintBoat(1, 3); }
void MainMenuTiderunnerz::SpeederMat4_Click() { PaintBoat(1, 4); }
void MainMenuTiderunnerz::RocketMat1_Click() { PaintBoat(2, 1); }
void MainMenuTiderunnerz::RocketMat2_Click() { PaintBoat(2, 2); }
void MainMenuTiderunnerz::RocketMat3_Click() { PaintBoat(2, 3); }
void MainMenuTiderunnerz::RocketMat4_Click() { PaintBoat(2, 4); }
void MainMenuTiderunnerz::RacerMat1_Click() { PaintBoat(3, 1); }
void MainMenuTiderunnerz::RacerMat2_Click() { PaintBoat(3, 2); }
void MainMenuTiderunnerz::RacerMat3_Click() { PaintBoat(3, 3); }
void MainMenuTiderunnerz::RacerMat4_Click() { PaintBoat(3, 4); }
// From here the names run three behind the boat numbers: NewBoat1 is boat 4 and NewBoat5 is boat
// 8.
void MainMenuTiderunnerz::NewBoat1Mat1_Click() { PaintBoat(4, 1); }
void MainMenuTiderunnerz::NewBoat1Mat2_Click() { PaintBoat(4, 2); }
void MainMenuTiderunnerz::NewBoat1Mat3_Click() { PaintBoat(4, 3); }
// The one applier with a click of its own.
void MainMenuTiderunnerz::NewBoat1Mat4_Click() { PaintBoat(4, 4); PlayClickSound(); }
void MainMenuTiderunnerz::NewBoat2Mat1_Click() { PaintBoat(5, 1); }
void MainMenuTiderunnerz::NewBoat2Mat2_Click() { PaintBoat(5, 2); }
void MainMenuTiderunnerz::NewBoat2Mat3_Click() { PaintBoat(5, 3); }
void MainMenuTiderunnerz::NewBoat2Mat4_Click() { PaintBoat(5, 4); }
// Boat 6 takes the renderer path in PaintBoat, as boat 8 does, while boat 7 between them paints a
// list of objects.
void MainMenuTiderunnerz::NewBoat3Mat1_Click() { PaintBoat(6, 1); }
void MainMenuTiderunnerz::NewBoat3Mat2_Click() { PaintBoat(6, 2); }
void MainMenuTiderunnerz::NewBoat3Mat3_Click() { PaintBoat(6, 3); }
void MainMenuTiderunnerz::NewBoat3Mat4_Click() { PaintBoat(6, 4); }
void MainMenuTiderunnerz::NewBoat4Mat1_Click() { PaintBoat(7, 1); }
void MainMenuTiderunnerz::NewBoat4Mat2_Click() { PaintBoat(7, 2); }
void MainMenuTiderunnerz::NewBoat4Mat3_Click() { PaintBoat(7, 3); }
void MainMenuTiderunnerz::NewBoat4Mat4_Click() { PaintBoat(7, 4); }
void MainMenuTiderunnerz::NewBoat5Mat1_Click() { PaintBoat(8, 1); }
void MainMenuTiderunnerz::NewBoat5Mat2_Click() { PaintBoat(8, 2); }
void MainMenuTiderunnerz::NewBoat5Mat3_Click() { PaintBoat(8, 3); }
void MainMenuTiderunnerz::NewBoat5Mat4_Click() { PaintBoat(8, 4); }
// Boat 9 leaves the naming pattern of the five before it, but its counter and materials are still
// the last row of the tables.
void MainMenuTiderunnerz::JetSkiBoat9Mat1_Click() { PaintBoat(9, 1); }
void MainMenuTiderunnerz::JetSkiBoat9Mat2_Click() { PaintBoat(9, 2); }
void MainMenuTiderunnerz::JetSkiBoat9Mat3_Click() { PaintBoat(9, 3); }
void MainMenuTiderunnerz::JetSkiBoat9Mat4_Click() { PaintBoat(9, 4); }
// clang-format on

}  // namespace game
