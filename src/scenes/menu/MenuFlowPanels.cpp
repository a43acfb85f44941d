// The race flow of the menu: the main panel, the race type, rules and
// difficulty panels, and the three level panels with their lock icons.
#include "scenes/menu/MenuScene.h"

#include "engine/core/World.h"
#include "game/menu/LevelLockCheck.h"

namespace scenes::menu_scene {

using namespace engine;

// Builds the panels a player passes through to start a race and connects their buttons to the menu
// component. The builders only create objects and store them in that component's fields; which
// panel is shown next is decided by its click handlers, and no panel is hidden while building.
// BuildLevelPanels also fills a LevelLockCheck with the level images and lock objects, in an order
// that component relies on to tell levels apart.
void BuildMainPanel(MenuScene& s) {
    MainMenuTiderunnerz& m = *s.m;
    GameObject* p = s.ui.Panel("MenuPanel", s.canvas, Color::Clear(), false);
    m.MenuPanel = p;
    s.ui.Label("Title", p, "title", Builder::kTop, {0.f, -90.f}, {900.f, 100.f}, 72.f, Style::kAccent);
    // The column of main buttons, top to bottom, 80 apart, left of the
    // showcase boat; a further main button takes its place in this column.
    const Vector2 size{340.f, 66.f};
    const float x = -390.f;
    float y = 150.f;
    s.Btn("PlayButton", p, "play", kCenter, {x, y}, {380.f, 84.f}, s.Call([](auto& c) { c.Play_Click(); }), "button",
          Color::White(), 34.f);
    // The first step is larger because the play button is taller: 95 - 42 - 33 leaves a gap of 20,
    // while the 80 steps between buttons 66 high leave 14. The column runs through y = 150, 55,
    // -25, -105 and -185.
    y -= 95.f;
    s.Btn("GarageButton", p, "garage", kCenter, {x, y}, size, s.Call([](auto& c) {
        c.Garage_Click();
        c.CoinsPanelPositionManager(2);
    }));
    y -= 80.f;
    // The number passed to CoinsPanelPositionManager depends on the screen being opened: 1 for the
    // settings, 2 for the garage. It is sent after the screen's own handler.
    s.Btn("SettingsButton", p, "settings", kCenter, {x, y}, size, s.Call([](auto& c) {
        c.Option_Click();
        c.CoinsPanelPositionManager(1);
    }));
    y -= 80.f;
    s.Btn("AchievementsButton", p, "achievements", kCenter, {x, y}, size,
          s.Call([](auto& c) { c.ShowAchivementBtn_Click(); }));
    y -= 80.f;
    // QuitPanel is read when the button is clicked, not when it is built, so the quit dialog may
    // be created after this panel.
    s.Btn("ExitButton", p, "exit", kCenter, {x, y}, size, s.Call([](auto& c) {
        c.ExitBtnClick();
        SetActive(c.QuitPanel, true);
    }),
          "button", Color(1.f, 0.45f, 0.45f, 1.f));
    s.Btn("SocialButton", p, "social", Builder::kBottomLeft, {150.f, 70.f}, {220.f, 66.f},
          s.Call([](auto& c) { c.Social_Btn_Click(); }));
    // The 0 marks a request from the main panel; the not-enough-cash dialog passes 1 to the same
    // handler.
    s.Btn("FreeCashButton", p, "free_cash", Builder::kBottomRight, {-170.f, 70.f}, {280.f, 66.f},
          s.Call([](auto& c) { c.FreeCashBtn_Click(0); }), "button", Style::kAccent);
}

// Builds the race type, rules and difficulty panels. Every choice goes to the menu component as a
// click, so the panels hold no settings themselves.
void BuildRaceFlow(MenuScene& s) {
    MainMenuTiderunnerz& m = *s.m;
    GameObject* modes = s.TitledPanel("RaceModesPanel", "race_type");
    m.RaceModesPanel = modes;
    // This size is shared with the difficulty buttons below, which use the same three positions,
    // so a change here alters both panels.
    const Vector2 big{360.f, 90.f};
    s.Btn("CircuitButton", modes, "circuit", kCenter, {-400.f, 0.f}, big,
          s.Call([](auto& c) { c.CircuitRace_Click(); }));
    s.Btn("CheckpointButton", modes, "checkpoints", kCenter, {0.f, 0.f}, big,
          s.Call([](auto& c) { c.CheckPointRace_Click(); }));
    s.Btn("LapKnockoutButton", modes, "lap_knockout", kCenter, {400.f, 0.f}, big,
          s.Call([](auto& c) { c.LapKockoutRace_Click(); }));
    s.Back(modes, s.Call([](auto& c) { c.RaceTypeBack_Click(); }));

    GameObject* rules = s.TitledPanel("RaceRulesPanel", "race_rules");
    m.RaceRulesPanel = rules;
    const Vector2 small{80.f, 80.f};
    s.ui.Label("LapsLabel", rules, "laps", kCenter, {-250.f, 80.f}, {300.f, 60.f}, 34.f);
    s.Btn("LapMinusButton", rules, "", kCenter, {50.f, 80.f}, small, s.Call([](auto& c) { c.LapMinus_Click(); }),
          "left");
    // The "2" here and the "5" for the racers are only starting texts. The numbers themselves are
    // kept by the menu component, which gets both text objects so that its plus and minus handlers
    // can update them; a new default has to be changed there too.
    m.LapText = s.ui.Value("LapText", rules, "2", kCenter, {170.f, 80.f}, {120.f, 70.f}, 44.f);
    s.Btn("LapPlusButton", rules, "", kCenter, {290.f, 80.f}, small, s.Call([](auto& c) { c.LapPlus_Click(); }),
          "right");
    s.ui.Label("RacersLabel", rules, "racers", kCenter, {-250.f, -40.f}, {300.f, 60.f}, 34.f);
    s.Btn("RacerMinusButton", rules, "", kCenter, {50.f, -40.f}, small, s.Call([](auto& c) { c.AiRacerMinus_Click(); }),
          "left");
    m.AiRacerText = s.ui.Value("AiRacerText", rules, "5", kCenter, {170.f, -40.f}, {120.f, 70.f}, 44.f);
    s.Btn("RacerPlusButton", rules, "", kCenter, {290.f, -40.f}, small, s.Call([](auto& c) { c.AiRacerPlus_Click(); }),
          "right");
    s.Btn("NextButton", rules, "next", Builder::kBottomRight, {-150.f, 70.f}, {220.f, 70.f},
          s.Call([](auto& c) { c.RaceRulesNext_Click(); }), "button", Color::White());
    s.Back(rules, s.Call([](auto& c) { c.RaceRulesBack_Click(); }));

    GameObject* diff = s.TitledPanel("RaceDifficultyPanel", "difficulty");
    m.RaceDifficultyPanel = diff;
    s.Btn("EasyButton", diff, "easy", kCenter, {-400.f, 0.f}, big, s.Call([](auto& c) { c.EasyDifficulty_Click(); }),
          "button", Color(0.55f, 1.f, 0.6f, 1.f));
    s.Btn("MediumButton", diff, "medium", kCenter, {0.f, 0.f}, big, s.Call([](auto& c) { c.MediumDifficulty_Click(); }),
          "button", Color::White());
    s.Btn("HardButton", diff, "hard", kCenter, {400.f, 0.f}, big, s.Call([](auto& c) { c.HardDifficulty_Click(); }),
          "button", Color(1.f, 0.4f, 0.4f, 1.f));
    s.Back(diff, s.Call([](auto& c) { c.RaceDifficultyBack_Click(); }));
}

// The three level panels with twelve buttons each, their lock icons and LevelLockCheck.
void BuildLevelPanels(MenuScene& s) {
    MainMenuTiderunnerz& m = *s.m;
    // A single lock component serves all three panels, so it sits on its own object and not on one
    // of them.
    auto* locks = World::Get().CreateObject("LevelLocks")->AddComponent<game::LevelLockCheck>();
    locks->selectorSprite = "button";
    // These four arrays share the index d, 0 for easy, 1 for medium and 2 for hard, and LockField
    // is given the same number. Reordering one of them alone would tie a panel to another
    // difficulty's images or locks.
    const char* panels[] = {"EasyRaceSelectionPanel", "MediumRaceSelectionPanel", "HardRaceSelectionPanel"};
    const char* titles[] = {"easy_levels", "medium_levels", "hard_levels"};
    Ref<GameObject>* fields[] = {&m.EasyRaceSelectionPanel, &m.MediumRaceSelectionPanel, &m.HardRaceSelectionPanel};
    std::vector<Ref<Image>>* images[] = {&locks->easyImages, &locks->mediumImages, &locks->hardImages};
    for (int d = 0; d < 3; ++d) {
        GameObject* p = s.TitledPanel(panels[d], titles[d]);
        *fields[d] = p;
        for (int level = 1; level <= 12; ++level) {
            // Twelve levels in two rows of six. Level 8 gives col = 7 % 6 = 1 and row = 7 / 6 = 1,
            // so it sits at x = -270 and y = -100.
            const int col = (level - 1) % 6, row = (level - 1) / 6;
            const Vector2 pos{-450.f + 180.f * static_cast<float>(col), 90.f - 190.f * static_cast<float>(row)};
            // The level is captured by value because the loop is long over when a click arrives.
            // The click carries no difficulty, so the handler has to take that from what was
            // chosen earlier.
            Button* b = s.Btn("Level" + std::to_string(level), p, "", kCenter, pos, {150.f, 150.f},
                              s.Call([level](auto& c) { c.LevelClick(level); }), "panel", Color::White());
            s.ui.Label("Label", b->gameObject(), "level_n", kCenter, {0.f, -45.f}, {146.f, 40.f}, 22.f, Style::kText,
                       level);
            s.ui.Value("Number", b->gameObject(), std::to_string(level), kCenter, {0.f, 15.f}, {140.f, 80.f}, 56.f);
            // Images are added in level order, so level n is at index n - 1 of its list.
            images[d]->push_back(b->gameObject()->GetComponent<Image>());
            // The first level of each difficulty gets no lock object, so LockField is asked only
            // for levels 2 to 12.
            if (level >= 2) {
                // Locked: the button dimmed, and a padlock badge on its corner, clear of the number.
                GameObject* lock = s.ui.Node("Lock", b->gameObject(), kCenter, {0.f, 0.f}, {150.f, 150.f});
                auto* veil = lock->AddComponent<Image>();
                veil->sprite = "panel";
                veil->color = Color(0.3f, 0.3f, 0.35f, 0.85f);
                // The veil dims the button but does not catch the pointer itself, so its look
                // alone does not stop a click.
                veil->raycastTarget = false;
                // The badge hangs under the lock object and the padlock under the badge, so
                // switching the lock object off removes veil, badge and padlock together.
                GameObject* badge =
                    s.ui.Icon("Badge", lock, "buttonRound", Builder::kTopRight, {-6.f, -6.f}, {60.f, 60.f})
                        ->gameObject();
                s.ui.Icon("Padlock", badge, "lock", kCenter, {0.f, 0.f}, {38.f, 38.f});
                *locks->LockField(d, level) = lock;
            }
        }
        // All three level panels share this one back handler, whatever race type was chosen.
        s.Back(p, s.Call([](auto& c) { c.CircuitRaceBack_Click(); }));
    }
}

}  // namespace scenes::menu_scene
