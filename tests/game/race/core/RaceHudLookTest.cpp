// The race HUD as a player meets it in a level: the pause panel's labels and
// control pictures in the chosen language, the player's own pointer kept out
// of the chase view, the boat's readouts only while racing, the course map,
// and the result screen's headline, headers, coin and celebration.
#include <set>
#include <string>

#include "RaceFixture.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Content.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/race/CourseMap.h"
#include "game/race/HudTexts.h"
#include "game/race/ResultHeadline.h"
#include "game/race/WinCelebration.h"
#include "platform/presentation/RaceCameraManager.h"
#include "platform/presentation/RacerNameTag.h"
#include "platform/presentation/RacerPointer.h"
#include "support/LoadLevel.h"

namespace race_test {
namespace {

using game::hud_texts::HudLabel;

// Runs on the game's levels instead of the small square course, but keeps the fixture's accessors
// and StepToStart, which work on either.
class HudLook : public RaceTest {
protected:
    void LoadLevel(int level) { testing_support::LoadLevel(harness, level); }
    static std::string TextOf(const char* path) {
        GameObject* g = GameObject::Find(path);
        Text* t = g ? g->GetComponent<Text>() : nullptr;
        // A missing object or label comes back as a marker with its path, so a failed comparison
        // says which one was not found.
        return t ? t->text() : "<missing " + std::string(path) + ">";
    }
};

TEST(HudTexts, EveryLabelInEveryLanguageAndNoneOutside) {
    for (int lang = 0; lang < 8; ++lang)
        for (int k = 0; k < static_cast<int>(HudLabel::Count); ++k) {
            const char* t = game::hud_texts::Label(lang, static_cast<HudLabel>(k));
            ASSERT_NE(t, nullptr) << lang << " " << k;
            // The size is in bytes, so a single character in a non-Latin script already passes.
            // What this rules out is empty text and lone ASCII letters.
            EXPECT_GT(std::string(t).size(), 1u) << lang << " " << k;
        }
    // Indices 0 to 7 are languages. The first value past each end must give null rather than
    // another language's text.
    EXPECT_EQ(game::hud_texts::Label(8, HudLabel::Paused), nullptr);
    EXPECT_EQ(game::hud_texts::Label(-1, HudLabel::Resume), nullptr);
    // The languages that write in their own script do not fall back to English.
    for (int lang : {1, 5, 6})
        EXPECT_STRNE(game::hud_texts::Label(lang, HudLabel::Resume), game::hud_texts::Label(0, HudLabel::Resume));
}

TEST(HudTexts, PlaceHeadlines) {
    // The English rows cover the irregular endings: 11, 12 and 13 take "th" although 21 and 22
    // take "st" and "nd". First place alone carries an exclamation mark, and Hindi goes from a
    // word for 5 to a plain number for 9.
    const struct {
        int language, place;
        const char* text;
    } cases[] = {{0, 1, "1st!"},  {0, 2, "2nd"},       {0, 3, "3rd"},      {0, 4, "4th"},   {0, 11, "11th"},
                 {0, 12, "12th"}, {0, 13, "13th"},     {0, 21, "21st"},    {0, 22, "22nd"}, {1, 1, "第1名！"},
                 {1, 3, "第3名"}, {2, 1, "1. Platz!"}, {2, 2, "2. Platz"}, {3, 1, "¡1.º!"}, {3, 4, "4.º"},
                 {4, 1, "1er !"}, {4, 2, "2e"},        {5, 1, "पहला!"},    {5, 5, "पाँचवाँ"}, {5, 9, "9"},
                 {6, 1, "1位！"}, {6, 5, "5位"},       {7, 1, "1º!"},      {7, 3, "3º"},    {0, 0, ""},
                 {9, 1, ""},      {-1, 2, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(game::hud_texts::PlaceHeadline(c.language, c.place), c.text) << c.language << " " << c.place;
}

TEST_F(HudLook, PausePanelHasATitleLabelledButtonsAndAPicturePerControlMode) {
    const struct {
        int language;
        const char *title, *resume, *keyboard;
    } cases[] = {
        {0, "PAUSED", "Resume", "Keyboard"}, {2, "PAUSE", "Weiter", "Tastatur"}, {6, "一時停止", "再開", "キーボード"}};
    // The language key is stored before each load, so the panel's labels are tested as a player
    // with that setting would first see them.
    for (const auto& c : cases) {
        SetKeys({{keys::LanguageSet, c.language}, {keys::OnceTimeSeta, 1}, {keys::AiRacerNoDb, 3}});
        LoadLevel(1);
        StepToStart();
        // PauseResume is a toggle. This call opens the panel, and the one at the end of the pass
        // closes it, so each load starts from a running race.
        ui().PauseResume();
        harness.Step();
        ASSERT_TRUE(ui().pausePanel->activeInHierarchy());
        EXPECT_EQ(TextOf("Canvas/PausePanel/Title"), c.title);
        EXPECT_EQ(TextOf("Canvas/PausePanel/ResumeBtn/Label"), c.resume);
        EXPECT_EQ(TextOf("Canvas/PausePanel/Keyboard_btn/Label"), c.keyboard);
        for (const char* b :
             {"RestartBtn", "ExitBtn", "SoundBtn", "VibrationBtn", "steering_btn", "Buttons_Btn", "Tilt_btn"})
            EXPECT_FALSE(TextOf(("Canvas/PausePanel/" + std::string(b) + "/Label").c_str()).empty()) << b;
        // The box is drawn first, under the buttons.
        EXPECT_EQ(ui().pausePanel->transform().children().front()->gameObject()->name, "Box");
        ui().PauseResume();
        harness.Step();
    }
    // Each control mode shows a picture of its own that the content library has.
    std::set<std::string> sprites;
    // This uses the level left by the last pass. The icons are found through the panel's
    // transform, so it does not matter that the panel is closed again.
    for (const char* b : {"steering_btn", "Buttons_Btn", "Tilt_btn", "Keyboard_btn"}) {
        Transform* icon = ui().pausePanel->transform().Find(std::string(b) + "/Icon");
        ASSERT_NE(icon, nullptr) << b;
        const std::string sprite = icon->gameObject()->GetComponent<engine::Image>()->sprite;
        EXPECT_NE(Content::Sprite(sprite), nullptr) << sprite;
        EXPECT_NE(sprite, "star");
        sprites.insert(sprite);
    }
    // Collecting the names in a set removes duplicates, so two modes sharing a picture would bring
    // the size below four.
    EXPECT_EQ(sprites.size(), 4u);
}

TEST_F(HudLook, OwnPointerStaysOutOfTheChaseViewTheOthersShow) {
    SetKeys({{keys::AiRacerNoDb, 4}, {keys::LapNoDb, 2}});
    LoadLevel(1);
    StepToStart();
    harness.Step();
    std::vector<platform::RacerPointer*> pointers = FindObjectsOfType<platform::RacerPointer>();
    // The racer setting includes the player, so four pointers mean one for the player's boat and
    // three for the AI boats.
    ASSERT_EQ(pointers.size(), 4u);
    // A pointer can believe it is shown while its renderer is off. This looks at the renderer
    // itself, and one without a renderer counts as not drawn.
    auto drawn = [](platform::RacerPointer* p) {
        MeshRenderer* r = p->GetComponent<MeshRenderer>();
        return r && r->enabled();
    };
    for (platform::RacerPointer* p : pointers) {
        // The pointer's target decides whose it is, so the check does not depend on the order in
        // which the search returns them.
        const bool own = p->target.get() == player()->gameObject();
        EXPECT_EQ(p->shown(), !own);
        EXPECT_EQ(drawn(p), !own);
    }
    // Seen from the starting grid's camera, the player's pointer shows too.
    FindObjectOfType<platform::RaceCameraManager>()->ActivateStartingGridCamera();
    // The visibility is brought up to date in a frame, so the change of camera shows after this
    // step.
    harness.Step();
    for (platform::RacerPointer* p : pointers) EXPECT_TRUE(drawn(p));
}

TEST_F(HudLook, BoatReadoutsAndNameTagsShowOnlyWhileRacing) {
    SetKeys({{keys::AiRacerNoDb, 3}});
    LoadLevel(1);
    StepToStart();
    harness.Step();
    RaceUI::VehicleUI& v = ui().vehicleUI;
    // Stops here if a readout is missing, since the loop and the later checks dereference both.
    ASSERT_TRUE(v.speedText3D && v.gearText3D);
    for (WorldLabel* l : {v.speedText3D.get(), v.gearText3D.get()}) {
        EXPECT_GT(l->worldHeight, 0.f);  // a plate in the scene, not a label over it
        // Being below the boat in the hierarchy makes the plates move and turn with it.
        EXPECT_TRUE(l->transform()->IsChildOf(&player()->gameObject()->transform()));
        EXPECT_LT(l->transform()->localPosition().y, 1.5f);  // on the deck, not in the air
        EXPECT_TRUE(l->isActiveAndEnabled());
    }
    // Counts the labels that would really be seen: one that is enabled under a hidden parent does
    // not count. It is called again after each change of race state.
    auto tagsShown = [] {
        int n = 0;
        for (platform::RacerNameTag* t : FindObjectsOfType<platform::RacerNameTag>())
            n += t->GetComponent<WorldLabel>()->isActiveAndEnabled();
        return n;
    };
    // Three racers give two tags, as the player's own boat has none showing.
    EXPECT_EQ(tagsShown(), 2);
    ui().PauseResume();
    harness.Step();
    EXPECT_FALSE(v.speedText3D->isActiveAndEnabled());
    EXPECT_FALSE(v.gearText3D->isActiveAndEnabled());
    EXPECT_EQ(tagsShown(), 0);  // nothing of the race over the pause panel
    ui().PauseResume();
    harness.Step();
    EXPECT_TRUE(v.speedText3D->isActiveAndEnabled());
    EXPECT_EQ(tagsShown(), 2);
    // A knockout must hide the readouts by itself, without the pause panel being open.
    rm().KnockoutRacer(player());
    harness.Step();
    EXPECT_FALSE(v.speedText3D->isActiveAndEnabled());
    EXPECT_EQ(tagsShown(), 0);
}

TEST_F(HudLook, CourseMapShowsTheRouteAndADotForEveryRacer) {
    SetKeys({{keys::AiRacerNoDb, 4}, {keys::LapNoDb, 2}});
    LoadLevel(1);
    StepToStart();
    // Gives the boats time to leave the grid, so the dots are compared at positions spread along
    // the course.
    harness.StepSeconds(3.f);
    auto* map = FindObjectOfType<game::CourseMap>();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->laidOut());
    EXPECT_EQ(map->routeDotCount(), map->routeDots);
    const UiRect box = RectTransform::Of(map->gameObject())->rect();
    // The route fits in the map's rectangle.
    for (Transform* c : map->transform()->children()) {
        // The map may hold other children, so those that are not route dots are passed over.
        if (c->gameObject()->name != "RouteDot") continue;
        const Vector2 at = RectTransform::Of(c->gameObject())->anchoredPosition;
        // Positions are measured from a corner of the map's rectangle, so a point inside it has
        // coordinates between 0 and the width or height.
        EXPECT_TRUE(at.x >= 0.f && at.x <= box.width && at.y >= 0.f && at.y <= box.height) << at.x << "," << at.y;
    }
    ASSERT_EQ(map->racerDots().size(), 4u);
    EXPECT_EQ(map->racerDots().back().racer.get(), player()->gameObject());  // drawn last, on top
    for (const game::CourseMap::RacerDot& d : map->racerDots()) {
        // The dot is compared with the map's own projection of the boat's current position. Half a
        // unit is allowed for rounding and for the two being taken at slightly different moments.
        const Vector2 want = map->MapPoint(d.racer->transform().position());
        const Vector2 got = RectTransform::Of(d.dot->gameObject())->anchoredPosition;
        EXPECT_NEAR(got.x, want.x, 0.5f);
        EXPECT_NEAR(got.y, want.y, 0.5f);
    }
    // The AI boats drive on: their dots move with them.
    GameObject* dot = map->racerDots().front().dot->gameObject();
    // The first dot belongs to an AI boat, because the player's is the last of the four. Nothing
    // in this test drives the player, so its dot would not be a fair one to watch.
    const Vector2 before = RectTransform::Of(dot)->anchoredPosition;
    harness.StepSeconds(3.f);
    const Vector2 after = RectTransform::Of(dot)->anchoredPosition;
    EXPECT_GT(glm::length(after - before), 0.5f);
}

// The result screen's headline and celebration, on a small screen of their own.
class ResultLook : public ::testing::Test {
protected:
    testing_support::SceneHarness harness;
    Statistics* player = nullptr;
    GameObject* screen = nullptr;
    Text* headline = nullptr;
    game::WinCelebration* party = nullptr;

    // Makes the player and the result screen with the outcome already decided. The language is
    // stored first, so it is in place when the headline is written.
    void Build(int rank, bool finished, int language = 0) {
        PrefStore::SetInt(keys::LanguageSet, language);
        harness.Build([&] {
            GameObject* p = harness.Create("Player");
            p->tag = "Player";
            player = p->AddComponent<Statistics>();
            player->rank = rank;
            player->finishedRace = finished;
            GameObject* canvas = harness.Create("Canvas");
            canvas->AddComponent<Canvas>();
            screen = harness.Create("RaceCompletePanel", canvas);
            // The screen stays inactive while its parts are added, so the headline and celebration
            // first become active once everything they refer to exists.
            screen->SetActive(false);
            headline = harness.Create("Headline", screen)->AddComponent<Text>();
            // A recognisable text, so a test can tell a headline that was left alone from one that
            // was replaced.
            headline->SetText("authored");
            screen->AddComponent<game::ResultHeadline>()->headline = headline;
            GameObject* c = harness.Create("Celebration", screen);
            RectTransform::Of(c)->Stretch();
            party = c->AddComponent<game::WinCelebration>();
        });
        // Opening the screen is what starts its components, and the step gives them a first frame
        // to write the headline and lay out the confetti.
        screen->SetActive(true);
        harness.Step();
    }
    int PiecesShown() {
        int n = 0;
        // A piece counts only if it exists and is active together with all its parents, so hiding
        // the whole group brings the count to 0.
        for (const Ref<engine::Image>& i : party->confetti()) n += i && i->gameObject()->activeInHierarchy();
        return n;
    }
};

TEST_F(ResultLook, AWinHeadlinesFirstInGoldAndCelebratesForAShortWhile) {
    Build(1, true);
    EXPECT_EQ(headline->text(), "1st!");
    // The expected colour is read from the component, so a change of the winning colour does not
    // break the test.
    EXPECT_EQ(headline->color, screen->GetComponent<game::ResultHeadline>()->winColor);
    EXPECT_TRUE(party->playing());
    EXPECT_EQ(PiecesShown(), party->pieces);
    // The confetti falls while the game is frozen too.
    Time::SetTimeScale(0.f);
    GameObject* piece = party->confetti().front()->gameObject();
    const Vector2 start = RectTransform::Of(piece)->anchoredPosition;
    // The harness steps one second of real time while the game clock stands still. A celebration
    // that ran on scaled time would not move at all.
    harness.StepSeconds(1.f);
    EXPECT_LT(RectTransform::Of(piece)->anchoredPosition.y, start.y - 100.f);
    // With the second already stepped, this passes the end of the celebration by about a second.
    harness.StepSeconds(party->duration);
    EXPECT_FALSE(party->playing());
    EXPECT_EQ(PiecesShown(), 0);
    // The time scale is global, so it is put back for whatever runs next.
    Time::SetTimeScale(1.f);
}

TEST_F(ResultLook, AnyOtherPlaceHeadlinesThePlaceWithoutCelebration) {
    const struct {
        int rank, language;
        const char* text;
    } cases[] = {{2, 0, "2nd"}, {3, 2, "3. Platz"}, {4, 6, "4位"}, {5, 4, "5e"}};
    for (const auto& c : cases) {
        Build(c.rank, true, c.language);
        EXPECT_EQ(headline->text(), c.text);
        EXPECT_EQ(headline->color, Color::White());
        EXPECT_FALSE(party->playing());
        EXPECT_EQ(PiecesShown(), 0);
        // Removes the whole canvas and the player before the next pass. Otherwise two objects
        // tagged Player would exist, and the new headline could read the old one's rank.
        harness.world().Destroy(screen->transform().parent()->gameObject());
        harness.world().Destroy(player->gameObject());
        harness.Step();
    }
    // A language outside the eight leaves the authored headline.
    Build(2, true, 11);
    // Language 11 has no place texts, so the headline must keep what Build wrote instead of being
    // blanked.
    EXPECT_EQ(headline->text(), "authored");
}

TEST_F(HudLook, ResultScreenCarriesHeadersAHeadlineAndACoinByTheCash) {
    // Language 3 is set before the level loads, and the expected texts below are its Spanish ones.
    SetKeys({{keys::AiRacerNoDb, 3}, {keys::LanguageSet, 3}});
    LoadLevel(1);
    // The screens as the end of a race opens them (their labels take the language then).
    for (GameObject* g : {ui().raceCompletePanel.get(), rm().CashUIPanel.get(), rm().FailedPanel.get()})
        g->SetActive(true);
    harness.Step();
    GameObject* header = GameObject::Find("Canvas/RaceCompletePanel/RaceResultsPanel/Header");
    ASSERT_NE(header, nullptr);
    std::vector<std::string> columns;
    // The order of the children is the order of the columns, so the comparison checks the layout
    // as well as the words. Each child must carry a Text.
    for (Transform* c : header->transform().children())
        columns.push_back(c->gameObject()->GetComponent<Text>()->text());
    EXPECT_EQ(columns, (std::vector<std::string>{"Pos", "Piloto", "Barco", "Mejor vuelta", "Tiempo"}));
    EXPECT_NE(GameObject::Find("Canvas/RaceCompletePanel/Headline"), nullptr);
    // The confetti falls behind the table and the buttons.
    EXPECT_EQ(ui().raceCompletePanel->transform().children().front()->gameObject()->name, "Celebration");
    GameObject* coin = GameObject::Find("Canvas/CashUIPanel/Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->GetComponent<engine::Image>()->sprite, "coin");
    // The coin sits just left of where the cash is written.
    const UiRect c = RectTransform::Of(coin)->screenRect();
    // Both rectangles are taken in screen space, since the coin and the cash text may have
    // different parents and their local positions could not be compared.
    const UiRect cash = RectTransform::Of(rm().CashText->gameObject())->screenRect();
    EXPECT_LE(c.xMax(), cash.x + 1.f);
    // Together the two limits put the coin's right edge between 40 units left of the cash text and
    // 1 unit past its left edge, so it neither overlaps the amount nor drifts away from it.
    EXPECT_GT(c.xMax(), cash.x - 40.f);
    EXPECT_EQ(TextOf("Canvas/FailedPanel/Line"), "Gana para abrir el siguiente nivel");
}

}  // namespace
}  // namespace race_test
