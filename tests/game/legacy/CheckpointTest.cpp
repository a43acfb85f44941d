// The classic race's checkpoint path (putting boats back), the position
// checks and places, and the finish line deciding the result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LegacyRace.h"
#include "engine/audio/AudioListener.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/Text.h"
#include "game/legacy/AIcheckpoint.h"
#include "game/legacy/CarPositioning.h"
#include "game/legacy/checkpointa.h"
#include "game/legacy/gamefinishscript.h"

using namespace engine;
using legacy_test::LegacyRace;
using testing_support::SceneHarness;

namespace {

// A racer: a body on the root, a solid hull on a child, and optionally a
// second collider (a bumper trigger).
GameObject* Racer(SceneHarness& h, const std::string& name, const std::string& tag, Vector3 at, bool bumper = false) {
    GameObject* root = h.Create(name);
    // Only the root gets the tag. Hull and bumper stay untagged, so a handler given one of these
    // colliders has to find the racer it belongs to.
    root->tag = tag;
    root->transform().SetPosition(at);
    root->AddComponent<Rigidbody>()->useGravity = false;
    h.Create("Hull", root)->AddComponent<BoxCollider>();
    if (bumper) h.Create("Bumper", root)->AddComponent<BoxCollider>()->isTrigger = true;
    return root;
}
Collider* HullOf(GameObject* racer) { return racer->transform().Find("Hull")->gameObject()->GetComponent<Collider>(); }
Collider* BumperOf(GameObject* racer) {
    // Needs a racer built with bumper set to true; the result of Find is used without a check.
    return racer->transform().Find("Bumper")->gameObject()->GetComponent<Collider>();
}
// Makes a new trigger volume on each call. The tests hand the returned collider straight to
// OnTriggerEnter, so the handlers can be tried without a physical overlap; the tag is what they
// tell volumes apart by.
Collider* Volume(SceneHarness& h, const std::string& tag, Vector3 at) {
    GameObject* g = h.Create(tag + "Volume");
    g->tag = tag;
    g->transform().SetPosition(at);
    auto* box = g->AddComponent<BoxCollider>();
    box->isTrigger = true;
    return box;
}

// Gives a racer its checkpoint counter (player or AI kind), reaching a point within 5 m.
template <class Counter>
Counter* CountPoints(GameObject* racer) {
    auto* c = racer->AddComponent<Counter>();
    // Five metres is wider than the roughly 1 m offset the tests place boats at, and far less than
    // the 25 m between neighbouring points, so one placement reaches one point.
    c->DstanceFromPoint = 5.f;
    return c;
}

// The checkpoint path P0 (0, 0, 0), P1 (0, 0, 50) with P1a (0, 0, 75) below
// it, an inactive P2, and P3 (0, 0, 100), in a classic race.
struct PathRace {
    LegacyRace race;
    GameObject* path = nullptr;
    // The race is set up first because the body fills in race.data. One frame is then run, so
    // tests add their racers to a scene that has already started.
    explicit PathRace(SceneHarness& h) : race(h) {
        h.Build([&] {
            path = h.Create("CheckWaypoints");
            auto point = [&](const std::string& name, GameObject* parent, float z) {
                GameObject* g = h.Create(name, parent);
                g->transform().SetPosition({0.f, 0.f, z});
                return g;
            };
            point("P0", path, 0.f);
            // The inner call makes P1 first, then P1a as its child. Positions are set in world
            // space, so P1a is at z 75, not 50 + 75.
            point("P1a", point("P1", path, 50.f), 75.f);
            // Lies between P1a and P3, so a path that wrongly kept it would show an extra point in
            // both order and count.
            point("P2", path, 90.f)->SetActive(false);
            point("P3", path, 100.f);
            race.data->checkWaypoint = path;
        });
        h.Step(1);
    }
};

std::vector<std::string> Names(const std::vector<Ref<GameObject>>& v) {
    std::vector<std::string> out;
    // An empty reference becomes "-", so it shows up as a mismatch in the comparison instead of
    // being dereferenced.
    for (const auto& g : v) out.push_back(g ? g->name : "-");
    return out;
}

}  // namespace

TEST(ClassicCheckpoints, ThePathIsEveryActivePointBelowTheGroupInHierarchyOrder) {
    SceneHarness h;
    PathRace r(h);
    const auto path = game::checkpointa::CollectPath(r.path);
    // Depth first: P1a follows its parent P1 and comes before P1's sibling P3, and the inactive P2
    // is left out.
    EXPECT_EQ(Names(path), (std::vector<std::string>{"P0", "P1", "P1a", "P3"}));
}

// Fall is told by height alone, Border by the tag of a volume entered, and OtherVolume is a volume
// that must have no effect.
enum class Stray { Fall, Border, OtherVolume };

struct StrayCase {
    const char* name;
    Stray how;
    int pointsReached;  // 0: none yet
    bool putBack;
};

class ClassicRecovery : public ::testing::TestWithParam<StrayCase> {};

TEST_P(ClassicRecovery, PutsTheBoatBackAtTheLastPointReached) {
    const StrayCase& c = GetParam();
    SceneHarness h;
    PathRace r(h);
    GameObject* boat = nullptr;
    game::checkpointa* cp = nullptr;
    h.Build([&] {
        // 50 m from P0, the nearest point, so the first frame counts nothing and the cases with no
        // point reached really start at 0.
        boat = Racer(h, "Boat", "Player", {30.f, 0.3f, -40.f});
        cp = CountPoints<game::checkpointa>(boat);
    });
    h.Step(1);
    for (int k = 0; k < c.pointsReached; ++k) {
        // Target is read afresh on each pass because it moves on to the next point when one is
        // reached. The boat is put about 1 m beside it, within the 5 m reach.
        boat->transform().SetPosition(cp->Target->transform().position() + Vector3(1.f, 0.3f, 0.f));
        h.Step(1);
    }
    // Stops here if the setup went wrong, as the expected position below is worked out from this
    // count.
    ASSERT_EQ(cp->counter, c.pointsReached);
    // At x 40 the boat is out of reach of all the points, so the next frame can't count another
    // one. Only the fall case goes below the surface, to y -2; the others keep the normal height.
    const Vector3 stray{40.f, c.how == Stray::Fall ? -2.f : 0.3f, 20.f};
    boat->transform().SetPosition(stray);
    if (c.how != Stray::Fall) cp->OnTriggerEnter(Volume(h, c.how == Stray::Border ? "Border" : "jump", stray));
    h.Step(1);
    const Vector3 at = boat->transform().position();
    if (c.putBack) {
        // counter is the index of the next point, so the last one reached is one before it: after
        // two points that is path[1], P1 at z 50. Cases that set putBack need at least one point,
        // or the index would wrap round.
        const Vector3 previous = cp->path[static_cast<size_t>(c.pointsReached - 1)]->transform().position();
        EXPECT_NEAR(at.x, previous.x, 0.01f);
        EXPECT_NEAR(at.z, previous.z, 0.01f);
    } else {
        EXPECT_NEAR(at.x, stray.x, 0.01f);
        EXPECT_NEAR(at.z, stray.z, 0.01f);
    }
}

// Fall and Border are each tried with and without a reached point, since without one there is
// nowhere to go back to. OtherVolume has two points reached, so only the volume's tag can be why
// the boat stays.
INSTANTIATE_TEST_SUITE_P(Cases, ClassicRecovery,
                         ::testing::Values(StrayCase{"FallAfterTwoPoints", Stray::Fall, 2, true},
                                           StrayCase{"FallBeforeAnyPoint", Stray::Fall, 0, false},
                                           StrayCase{"BorderAfterOnePoint", Stray::Border, 1, true},
                                           StrayCase{"BorderBeforeAnyPoint", Stray::Border, 0, false},
                                           StrayCase{"OtherVolume", Stray::OtherVolume, 2, false}),
                         [](const ::testing::TestParamInfo<StrayCase>& i) { return i.param.name; });

TEST(ClassicCheckpoints, TheLastPointIsNeverPassed) {
    SceneHarness h;
    PathRace r(h);
    GameObject* boat = nullptr;
    game::checkpointa* cp = nullptr;
    h.Build([&] {
        boat = Racer(h, "Boat", "Player", {30.f, 0.3f, -40.f});
        cp = CountPoints<game::checkpointa>(boat);
    });
    h.Step(1);
    // Six passes over four points. The first three raise counter to 3, the index of P3; the others
    // stand on P3 and must not push the index past the end of the path.
    for (int k = 0; k < 6; ++k) {
        boat->transform().SetPosition(cp->Target->transform().position());
        h.Step(1);
    }
    EXPECT_EQ(cp->counter, 3);
    EXPECT_EQ(cp->Target->name, "P3");
}

TEST(ClassicCheckpoints, BumpingAnAiShipSendsThePlayerToThePointThatShipLastReached) {
    SceneHarness h;
    PathRace r(h);
    GameObject* ship = nullptr;
    game::AIcheckpoint* aic = nullptr;
    h.Build([&] {
        ship = Racer(h, "AiShip", "aiship", {0.f, 0.3f, -30.f}, true);
        aic = CountPoints<game::AIcheckpoint>(ship);
    });
    h.Step(1);
    for (const char* point : {"P0", "P1"}) {
        ship->transform().SetPosition(GameObject::Find(std::string("CheckWaypoints/") + point)->transform().position());
        h.Step(1);
    }
    // With P0 and P1 reached the ship's next point is P1a, so its previous one is P1 at z 50.
    ASSERT_EQ(aic->counter, 2);
    GameObject* player = nullptr;
    // This boat has no checkpoint counter of its own, so the ship's point alone decides where it
    // goes. It starts at z 80, so ending at 50 shows that it was moved.
    h.Build([&] { player = Racer(h, "Boat", "Player", {30.f, 0.3f, 80.f}); });
    h.Step(1);
    aic->OnTriggerEnter(HullOf(player));
    EXPECT_NEAR(player->transform().position().z, 50.f, 0.01f);  // P1, the ship's previous point
    GameObject* other = nullptr;
    h.Build([&] { other = Racer(h, "OtherShip", "aiship", {30.f, 0.3f, 80.f}); });
    h.Step(1);
    aic->OnTriggerEnter(HullOf(other));  // only the player is sent back
    EXPECT_NEAR(other->transform().position().z, 80.f, 0.01f);
}

TEST(ClassicPlaces, EqualCountsShareTheLowerPlace) {
    SceneHarness h;
    LegacyRace r(h);
    std::vector<game::CarPositioning*> racers;
    h.Build([&] {
        for (int k = 0; k < 3; ++k) {
            GameObject* g = h.Create("Racer" + std::to_string(k));
            auto* p = g->AddComponent<game::CarPositioning>();
            p->postionText = h.Create("Label", g)->AddComponent<WorldLabel>();
            racers.push_back(p);
        }
    });
    h.StepUntil([] { return Time::time() > 3.6f; });  // gathered
    // Set after the gathering wait, then calculatePositions asks for one recount, done in the next
    // frame. The expected labels equal the number of racers with at least the same i: two for each
    // 5, three for the 3.
    racers[0]->i = 5;
    racers[1]->i = 5;
    racers[2]->i = 3;
    FindObjectOfType<game::RaceRankShow>()->calculatePositions = true;
    h.Step(1);
    EXPECT_EQ(racers[0]->postionText->text, "2nd");
    EXPECT_EQ(racers[1]->postionText->text, "2nd");
    EXPECT_EQ(racers[2]->postionText->text, "3rd");
    EXPECT_EQ(game::RaceRankShow::Ordinal(1), "1st");
    // 11 ends in 1 but takes "th", which a rule based on the last digit alone would get wrong.
    EXPECT_EQ(game::RaceRankShow::Ordinal(11), "11th");
}

TEST(ClassicPlaces, AVolumeCountsOnceForARacerWithTwoColliders) {
    SceneHarness h;
    GameObject* ship = nullptr;
    game::CarPositioning* pos = nullptr;
    h.Build([&] {
        ship = Racer(h, "AiShip", "aiship", {0.f, 0.f, 0.f}, true);
        pos = ship->AddComponent<game::CarPositioning>();
    });
    h.Step(1);
    Collider* a = Volume(h, "poscheck", {0.f, 0.f, 10.f});
    Collider* b = Volume(h, "poscheck", {0.f, 0.f, 20.f});
    // Counting each call would give 4. Both volumes carry the same tag, so the racer has to
    // remember the volume itself and not its tag to arrive at 2.
    for (Collider* v : {a, a, b, b}) pos->OnTriggerEnter(v);  // hull and bumper at each
    pos->OnTriggerEnter(Volume(h, "jump", {0.f, 0.f, 30.f}));
    EXPECT_EQ(pos->i, 2);
}

struct FinishCase {
    const char* name;
    std::vector<std::string> crossings;  // racer names in order; "Player" is the player
    bool complete, failed;
    // An empty title means the finish line must leave the text alone.
    const char* title;
};

class ClassicFinish : public ::testing::TestWithParam<FinishCase> {};

TEST_P(ClassicFinish, TheOrderOfRacersDecidesThePlayersResult) {
    const FinishCase& c = GetParam();
    SceneHarness h;
    LegacyRace r(h);
    game::gamefinishscript* finish = nullptr;
    GameObject* player = nullptr;
    std::vector<GameObject*> ships;
    h.Build([&] {
        finish = h.Create("FinishLine")->AddComponent<game::gamefinishscript>();
        finish->gamemanagerscript = r.gm;
        finish->levelDataScript = r.data;
        player = Racer(h, "PlayerBoat", "Player", {0.f, 0.f, 0.f});
        for (int k = 0; k < 4; ++k) ships.push_back(Racer(h, "Ship" + std::to_string(k), "aiship", {}, true));
    });
    h.StepUntil([] { return Time::time() > 20.f; });
    // Clears whatever the race has written so far, so the title checked below can only come from
    // the crossings.
    LegacyRace::Hud("finishtitle")->GetComponent<Text>()->SetText("");
    for (const std::string& who : c.crossings) {
        // The last character is the ship's index, "Ship2" giving 2, so names must end in a digit
        // from 0 to 3.
        GameObject* racer = who == "Player" ? player : ships[static_cast<size_t>(who.back() - '0')];
        finish->OnTriggerEnter(HullOf(racer));
        // The same ship reported twice must take one place: after Ship0's hull and bumper the
        // player is still 2nd, not 3rd.
        if (racer != player) finish->OnTriggerEnter(BumperOf(racer));  // a ship's second collider
    }
    EXPECT_EQ(LegacyRace::Shown("LevelComplete"), c.complete);
    EXPECT_EQ(LegacyRace::Shown("LevelFailed"), c.failed);
    EXPECT_EQ(LegacyRace::Hud("finishtitle")->GetComponent<Text>()->text(), c.title);
    EXPECT_EQ(r.ai->canControl, true);  // released at the go signal, and still free after a loss
    // The audio pause is static and outlives this scene, so it is cleared for the tests that
    // follow.
    AudioListener::SetPause(false);
}

// Crossings after the player's own must not change the result, which Third and
// OnlyTheFirstCrossingCounts cover. In the latter the player comes in again behind Ship0 and still
// keeps the win. Fourth place fails like second and third, but writes no title.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassicFinish,
    ::testing::Values(FinishCase{"First", {"Player", "Ship0"}, true, false, "You Are 1st"},
                      FinishCase{"SecondBehindAShipWithTwoColliders", {"Ship0", "Player"}, false, true, "You Are 2nd"},
                      FinishCase{"Third", {"Ship1", "Ship0", "Player", "Ship2"}, false, true, "You Are 3rd"},
                      FinishCase{"FourthKeepsTheTitle", {"Ship0", "Ship1", "Ship2", "Player"}, false, true, ""},
                      FinishCase{
                          "OnlyTheFirstCrossingCounts", {"Player", "Ship0", "Player"}, true, false, "You Are 1st"}),
    [](const ::testing::TestParamInfo<FinishCase>& i) { return i.param.name; });

TEST(ClassicCheckpoints, ABumpNeverCarriesThePlayerPastItsOwnLastPoint) {
    SceneHarness h;
    PathRace r(h);
    GameObject *ship = nullptr, *player = nullptr;
    game::AIcheckpoint* aic = nullptr;
    game::checkpointa* own = nullptr;
    h.Build([&] {
        ship = Racer(h, "AiShip", "aiship", {0.f, 0.3f, -30.f}, true);
        aic = CountPoints<game::AIcheckpoint>(ship);
        player = Racer(h, "Boat", "Player", {20.f, 0.3f, -30.f});
        own = CountPoints<game::checkpointa>(player);
    });
    h.Step(1);
    // Done before the loop, so the player reaches P0 in the first of its frames and then stays
    // there while the ship goes on to P1.
    player->transform().SetPosition({0.f, 0.3f, 0.f});  // the player reaches P0 only
    for (const char* point : {"P0", "P1"}) {
        ship->transform().SetPosition(GameObject::Find(std::string("CheckWaypoints/") + point)->transform().position());
        h.Step(1);
    }
    ASSERT_EQ(own->counter, 1);
    ASSERT_EQ(aic->counter, 2);
    // z 20 is neither P0's 0 nor P1's 50, so the final position tells apart a player left alone,
    // one sent to its own point and one carried forward to the ship's.
    player->transform().SetPosition({10.f, 0.3f, 20.f});
    aic->OnTriggerEnter(HullOf(player));
    EXPECT_NEAR(player->transform().position().z, 0.f, 0.01f);  // P0, the player's own, not the ship's P1
}
