// The built menu scene: every button path of assets/menu/README.md exists,
// every label carries its eight translations, the nine showcase boats have
// four paints each, and every widget lies on screen at 1280 x 720 and on a
// phone-shaped 1600 x 720 window.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/LanguageLabel.h"
#include "game/menu/LevelLockCheck.h"
#include "game/menu/MainMenuTiderunnerz.h"
#include "game/state/GmeObjNotDesScriptt.h"
#include "scenes/SceneList.h"
#include "support/ParamNames.h"
#include "support/SceneHarness.h"

namespace {

using namespace engine;

// Finds an object by path from a root of the active scene, active or not.
GameObject* FindAny(const std::string& path) {
    // Without a slash, find gives npos, substr then returns the whole path and the root itself is
    // the answer. "Canvas/A/B" splits into the root "Canvas" and the rest "A/B".
    const size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    // Goes on to the next root when one has the right name but lacks the rest of the path, so
    // roots sharing a name do not hide each other.
    for (GameObject* r : World::Get().activeScene().roots()) {
        if (r->name != rootName) continue;
        if (slash == std::string::npos) return r;
        if (Transform* t = r->transform().Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

// Visits the object first and then its children, at any depth. Activity is not looked at, so
// hidden panels are covered as well.
void ForEachObject(GameObject* g, const std::function<void(GameObject*)>& f) {
    f(g);
    for (Transform* c : g->transform().children()) ForEachObject(c->gameObject(), f);
}

// Runs each test once per screen width; the height stays at 720. Tests call Open themselves, and
// canvas is null until then.
class MenuScene : public ::testing::TestWithParam<int> {
protected:
    void Open() {
        Resources::SetRoot(TR_ASSETS_DIR);
        // Set before the scene is built so that the layout starts out at the width under test.
        Device::SetScreenSize(GetParam(), 720);
        scenes::RegisterAll();
        SceneManager::LoadScene(scenes::kMenuScene);
        World::Get().SwitchSceneNow();
        // Gives the scene two steps to settle before anything is looked up.
        h.Step(2);
        canvas = FindAny("Canvas");
        ASSERT_NE(canvas, nullptr);
    }
    // The screen size belongs to the whole process, so it goes back to the size other tests
    // expect.
    ~MenuScene() override { Device::SetScreenSize(1280, 720); }

    testing_support::SceneHarness h;
    GameObject* canvas = nullptr;
};

TEST_P(MenuScene, EveryListedButtonPathExists) {
    Open();
    std::ifstream in(std::string(TR_ASSETS_DIR) + "/menu/README.md");
    ASSERT_TRUE(in);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    std::set<std::string> paths;
    // Takes text between backticks that starts with Canvas/ and has no dot or backtick in it.
    // `Canvas/MenuPanel/PlayButton` is picked up, while a quoted entry with a dot is passed over.
    // The brackets leave the backticks out of the stored path.
    const std::regex quoted("`(Canvas/[^`.]+)`");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), quoted); it != std::sregex_iterator(); ++it)
        paths.insert((*it)[1].str());
    // Without this floor a rewritten document that no longer matches the pattern would give an
    // empty set, and the loop below would pass having checked nothing.
    ASSERT_GT(paths.size(), 50u);
    for (const std::string& p : paths) EXPECT_NE(FindAny(p), nullptr) << p;
    for (const char* panel : {"EasyRaceSelectionPanel", "MediumRaceSelectionPanel", "HardRaceSelectionPanel"})
        for (int level = 1; level <= 12; ++level) {
            const std::string base = std::string("Canvas/") + panel + "/Level" + std::to_string(level);
            GameObject* button = FindAny(base);
            ASSERT_NE(button, nullptr) << base;
            EXPECT_NE(button->GetComponent<Button>(), nullptr) << base;
            // Works both ways: levels 2 to 12 must have a lock object and level 1 must not.
            EXPECT_EQ(FindAny(base + "/Lock") != nullptr, level >= 2) << base;
        }
    for (int b = 1; b <= 9; ++b)
        for (int s = 0; s < 4; ++s) {
            const std::string swatch = "Canvas/BoatSelectionPanel/PaintPanels/PaintControls/PaintPanel" +
                                       std::to_string(b) + "/Swatch" + std::to_string(s);
            EXPECT_NE(FindAny(swatch), nullptr) << swatch;
        }
    for (int i = 0; i < 8; ++i) EXPECT_NE(FindAny("Canvas/OptionPanel/Flags/Flag" + std::to_string(i)), nullptr);
    for (int d = 1; d <= 10; ++d)
        EXPECT_NE(FindAny("Canvas/DailyRewradPanel/Box/Tiles/Day" + std::to_string(d)), nullptr) << d;
    EXPECT_NE(GameObject::Find("GameServices"), nullptr);  // kept across scene loads
}

TEST_P(MenuScene, EveryLabelHasItsEightTranslations) {
    Open();
    int labels = 0;
    ForEachObject(canvas, [&](GameObject* g) {
        auto* label = g->GetComponent<game::LanguageLabel>();
        // Leaves the lambda for this object alone; the walk carries on with the next one.
        if (!label) return;
        ++labels;
        std::set<std::string> distinct;
        for (int i = 0; i < 8; ++i) {
            const std::string* t = label->TextFor(i);
            // A failed assert in here ends the visit to this label, not the whole test.
            ASSERT_NE(t, nullptr);
            EXPECT_FALSE(t->empty()) << g->name << " language " << i;
            distinct.insert(*t);
        }
        EXPECT_NE(g->GetComponent<Text>(), nullptr);
        // The title is the game's name in every language; everything else is translated.
        if (label->EnglishText != "TIDERUNNER") {
            // Some languages share a word, so eight different texts are not demanded. Four are
            // enough to show that the English text was not copied into every slot.
            EXPECT_GE(distinct.size(), 4u) << label->EnglishText;
        }
    });
    // Guards against a walk that finds few or no labels and so has nothing to fail on.
    EXPECT_GT(labels, 100);
}

TEST_P(MenuScene, ShowcaseHasNineBoatsWithFourPaintsEach) {
    Open();
    // The argument includes inactive objects in the search.
    auto* menu = FindObjectOfType<game::MainMenuTiderunnerz>(true);
    ASSERT_NE(menu, nullptr);
    for (int b = 1; b <= 9; ++b) {
        GameObject* boat = menu->BoatModel(b);
        ASSERT_NE(boat, nullptr) << b;
        EXPECT_EQ(boat->name, "Boat_" + std::to_string(b));
        // At the start boat 1 alone is switched on; the other eight are built but hidden.
        EXPECT_EQ(boat->activeSelf(), b == 1);
        auto* mesh = boat->GetComponent<MeshRenderer>();
        ASSERT_NE(mesh, nullptr) << b;
        // Two material slots are the minimum because the paint check below reads the colours of
        // slots 0 and 1.
        EXPECT_GE(mesh->materialCount(), 2) << b;
        std::set<std::string> paints;
        for (int p = 1; p <= 4; ++p) paints.insert(menu->MaterialOf(b, p)->name);
        // The set merges equal names, so a size of 4 means that no two paints of a boat share a
        // material name.
        EXPECT_EQ(paints.size(), 4u);
        EXPECT_FALSE(menu->ResourceNameOf(b).empty());
        EXPECT_NE(menu->BoatSwatchGroup(b), nullptr);
        if (b >= 2) {
            EXPECT_NE(menu->BoatPriceLabel(b), nullptr);
        }
    }
    // A paint reaches the drawn mesh.
    ASSERT_TRUE(menu->ApplyPaint(6, 3));
    // Setting the counter alone does not change the showcase; the method called next brings it in
    // line, and the step lets the mesh pick it up.
    menu->BoatSelCounter = 6;
    menu->BoatSelectionMethod();
    h.Step(1);
    auto* mesh6 = menu->BoatModel(6)->GetComponent<MeshRenderer>();
    // Paint 3 of boat 6 is held in NewBoat3MatObj3, so the numbers in the field name differ from
    // the boat's own. Both slots must carry the same colour.
    EXPECT_EQ(mesh6->GetColor(0), menu->NewBoat3MatObj3.color);
    EXPECT_EQ(mesh6->GetColor(1), menu->NewBoat3MatObj3.color);
    auto* locks = FindObjectOfType<game::LevelLockCheck>(true);
    ASSERT_NE(locks, nullptr);
    for (int d = 0; d < 3; ++d)
        for (int level = 2; level <= 12; ++level) EXPECT_TRUE(locks->LockOf(d, level)->activeSelf());
}

// Every widget of every panel lies inside the screen when its panel is shown.
TEST_P(MenuScene, EveryPanelFitsTheScreen) {
    Open();
    const float w = static_cast<float>(GetParam()), hgt = 720.f;
    for (Transform* t : canvas->transform().children()) {
        GameObject* panel = t->gameObject();
        // The old state is kept and put back after measuring, so each panel is measured with its
        // neighbours as the scene left them.
        const bool was = panel->activeSelf();
        panel->SetActive(true);
        ForEachObject(panel, [&](GameObject* g) {
            // Only buttons and texts are measured. Backgrounds and other decoration may reach past
            // the screen edge.
            if (!g->GetComponent<Button>() && !g->GetComponent<Text>()) return;
            UiFrame frame;
            ASSERT_TRUE(ComputeUiFrame(*g, frame)) << g->name;
            const UiRect r = frame.screen();
            // Half a pixel of slack on all four sides absorbs rounding in the layout.
            EXPECT_GE(r.x, -0.5f) << panel->name << "/" << g->name;
            EXPECT_GE(r.y, -0.5f) << panel->name << "/" << g->name;
            EXPECT_LE(r.xMax(), w + 0.5f) << panel->name << "/" << g->name;
            EXPECT_LE(r.yMax(), hgt + 0.5f) << panel->name << "/" << g->name;
            if (auto* text = g->GetComponent<Text>()) {
                // Also keeps text readable: no label may go below size 20.
                EXPECT_GE(text->fontSize, 20.f) << g->name;
            }
        });
        panel->SetActive(was);
    }
}

// Labels fit their boxes in every language (by the text measurer's estimate).
TEST_P(MenuScene, LabelsFitInEveryLanguage) {
    Open();
    ForEachObject(canvas, [&](GameObject* g) {
        auto* label = g->GetComponent<game::LanguageLabel>();
        auto* text = g->GetComponent<Text>();
        auto* rt = g->GetComponent<RectTransform>();
        // Needs all three parts: the translations, the font size and the box width. Objects
        // lacking any of them are skipped.
        if (!label || !text || !rt) return;
        const float width = rt->rect().width;
        for (int i = 0; i < 8; ++i) {
            float needed = 0.f;
            std::stringstream lines(*label->TextFor(i));
            // The text is split at line breaks and the widest line counts. At size 20, lines of 6
            // and 10 Latin letters need 66 and 110, so 110 is compared with the box.
            for (std::string line; std::getline(lines, line);)
                needed = std::max(needed, Text::EstimateWidth(line, text->fontSize));
            // Allows 2 percent over, since the width is an estimate: a box of 200 accepts a line
            // of up to 204.
            EXPECT_LE(needed, width * 1.02f)
                << label->EnglishText << " in language " << i << ": " << *label->TextFor(i);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuScene, ::testing::Values(1280, 1600),
                         [](const auto& i) { return testing_support::ParamName("width", i.param); });

}  // namespace
