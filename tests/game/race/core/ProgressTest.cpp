// Progress along the course, laps, checkpoints, ranking, knockouts and the
// stuck check.
#include "RaceFixture.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"
#include "support/ParamNames.h"

namespace race_test {
namespace {

// Driving begins right after Load, while the 3 s countdown is still running, so progress is
// tracked without waiting for the start. At 20 m/s for 7.5 s the boat ends 150 m along the course,
// which is three nodes of 50 m.
TEST_F(RaceTest, ProgressConvergesOnTheRacer) {
    SetKeys({{keys::AiRacerNoDb, 1}, {keys::LapNoDb, 3}});
    Load();
    Statistics* p = player();
    ProgressTracker* pt = p->GetComponent<ProgressTracker>();
    const float L = lapLength();
    EXPECT_NEAR(L, 800.f, 0.01f);
    std::map<Statistics*, float> d{{p, 0.f}};
    Drive(d, {{p, 20.f}}, 7.5f);
    // The boat now stands still, which gives the tracker 100 frames to settle on its position
    // before the distances are compared.
    harness.Step(100);
    EXPECT_NEAR(pt->progressDistance, 150.f, 1.5f);
    // Completion is a percentage of the whole race, not of one lap: 150 / (800 x 3) x 100 = 6.25.
    EXPECT_NEAR(pt->raceCompletion, 150.f / (L * 3.f) * 100.f, 0.1f);
    // The look-ahead target runs ahead of the racer on the course.
    const Vector3 ahead = circuit().GetRoutePosition(pt->progressDistance + pt->lookAheadForTargetOffset);
    EXPECT_LT(Math3::Distance(pt->target->position(), ahead), 2.f);
    // Nodes up to the racer have been passed.
    EXPECT_GE(p->currentNodeNumber, 3);
    EXPECT_TRUE(p->passednodes[0]);
}

TEST_F(RaceTest, EarlyOrBackwardsCrossingOfTheLineGivesNoLap) {
    SetKeys({{keys::AiRacerNoDb, 1}, {keys::LapNoDb, 3}});
    Load();
    StepToStart();
    Statistics* p = player();
    // Distances here are unwrapped, with the line at 0. The boat goes from -30 to 30, back to -30,
    // on to 170 and back to -70, so it crosses the line several times without having driven a lap.
    std::map<Statistics*, float> d{{p, -30.f}};
    // Forward over the line at the start of the race, then back over it.
    Drive(d, {{p, 20.f}}, 3.f);
    Drive(d, {{p, -20.f}}, 3.f);
    EXPECT_EQ(p->lap, 1);
    // Half a lap, back over the line the wrong way.
    Drive(d, {{p, 20.f}}, 10.f);
    Drive(d, {{p, -20.f}}, 12.f);
    EXPECT_EQ(p->lap, 1);
    // A whole lap forward counts.
    Drive(d, {{p, 40.f}}, (lapLength() + 40.f - d[p]) / 40.f);
    // The last drive runs from -70 to 840 m. It crosses the line at 0, which must not count, and
    // again at 800, which must.
    EXPECT_EQ(p->lap, 2);
}

TEST_F(RaceTest, EqualCompletionKeepsTheCurrentOrder) {
    SetKeys({{keys::AiRacerNoDb, 2}, {keys::LapNoDb, 3}});
    Load();
    Statistics* a = racers()[0];
    Statistics* b = racers()[1];
    ProgressTracker* pa = a->GetComponent<ProgressTracker>();
    ProgressTracker* pb = b->GetComponent<ProgressTracker>();
    // The ranks are seeded opposite to the order of racers(), so a sort that broke ties by list
    // order would fail here.
    a->rank = 2;
    b->rank = 1;
    // Hold both on exactly the same completion.
    for (int f = 0; f < 30; ++f) {
        // Completion is written again on each pass and OnFrame is called directly. The harness
        // does not step, so the trackers get no frame in which to replace the tied values.
        pa->raceCompletion = pb->raceCompletion = 5.f;
        ranks().OnFrame();
        ASSERT_EQ(ranks().racerRanks[0].racer.get(), b->gameObject());
        ASSERT_EQ(ranks().racerRanks[1].racer.get(), a->gameObject());
    }
    // SetCarRank turns the sorted positions into ranks: index 0 becomes rank 1.
    ranks().SetCarRank();
    EXPECT_EQ(b->rank, 1);
    EXPECT_EQ(a->rank, 2);
}

TEST_F(RaceTest, RanksFollowProgressTwiceASecond) {
    SetKeys({{keys::AiRacerNoDb, 3}, {keys::LapNoDb, 3}});
    Load();
    StepToStart();
    std::vector<Statistics*> r = racers();
    std::map<Statistics*, float> d{{r[0], 10.f}, {r[1], 30.f}, {r[2], 20.f}};
    // Equal speeds keep the gaps, so after 2 s the racers are at 50, 70 and 60 m and the expected
    // order is r[1], r[2], r[0].
    Drive(d, {{r[0], 20.f}, {r[1], 20.f}, {r[2], 20.f}}, 2.f);
    EXPECT_EQ(r[1]->rank, 1);
    EXPECT_EQ(r[2]->rank, 2);
    EXPECT_EQ(r[0]->rank, 3);
    // r[0] overtakes: the rank follows within half a second.
    Drive(d, {{r[0], 60.f}, {r[1], 20.f}, {r[2], 20.f}}, 1.f);
    // One second at 60 m/s has taken r[0] to 110 m, ahead of the others at 90 and 80. The extra
    // half second lets the periodic ranking run at least once after the pass.
    harness.StepSeconds(0.5f);
    EXPECT_EQ(r[0]->rank, 1);
}

TEST_F(RaceTest, LapKnockoutWithFourBoats) {
    SetKeys({{keys::RaceTypeDb, 2}, {keys::AiRacerNoDb, 4}, {keys::LapNoDb, 5}});
    Load();
    // The stored lap count of 5 does not apply in this race type. Four boats losing one per lap
    // need three laps to leave a single one.
    ASSERT_EQ(rm().totalLaps, 3);
    StepToStart();
    Statistics* p = player();
    std::vector<Statistics*> a = ais();
    ASSERT_EQ(a.size(), 3u);
    // Player leads, then a[0], a[1], a[2] last.
    std::map<Statistics*, float> d{{p, 20.f}, {a[0], 10.f}, {a[1], 0.f}, {a[2], -10.f}};
    // The speeds fall in the same order as the starting positions, so nobody overtakes and the
    // last boat of each lap is known beforehand.
    std::map<Statistics*, float> v{{p, 40.f}, {a[0], 38.f}, {a[1], 36.f}, {a[2], 34.f}};
    const float L = lapLength();
    // Until a[1] (second to last) completes lap 1.
    ASSERT_TRUE(DriveUntil(
        d, v, [&] { return a[1]->lap >= 2; }, L / 30.f + 10.f));
    // a[1] needs 800 / 36, about 22 s, for its lap. By then a[2] has reached only about 745 m, so
    // it is the one boat still on lap 1 and goes out.
    EXPECT_TRUE(a[2]->knockedOut);
    EXPECT_EQ(ranks().currentRacers, 3);
    // Drive skips a racer that has no speed, so erasing the entry stops the test from moving a
    // boat that is out of the race.
    v.erase(a[2]);
    ASSERT_TRUE(DriveUntil(
        d, v, [&] { return a[0]->lap >= 3; }, L / 30.f + 10.f));
    EXPECT_TRUE(a[1]->knockedOut);
    EXPECT_EQ(ranks().currentRacers, 2);
    v.erase(a[1]);
    // Lap 3: the leader finishes and the other boat is out at the same moment.
    ASSERT_TRUE(DriveUntil(
        d, v, [&] { return p->finishedRace; }, L / 30.f + 10.f));
    // The player reaches 2400 m after about 59.5 s, when a[0] is near 2271 m. The finish has to
    // settle both boats, since no later lap is left to knock a[0] out.
    EXPECT_TRUE(a[0]->knockedOut);
    EXPECT_EQ(ranks().currentRacers, 1);
    EXPECT_FALSE(p->knockedOut);
    EXPECT_TRUE(rm().raceCompleted);
}

TEST_F(RaceTest, CheckpointsCountAcrossLapsAndAddTime) {
    SetKeys({{keys::RaceTypeDb, 1}, {keys::AiRacerNoDb, 1}, {keys::LapNoDb, 3}});
    RaceOptions o;
    // The three drives below take 17 + 32 = 49 s, so with 100 s on the clock the countdown cannot
    // end the race before the counting is tested.
    o.configure = [](RaceManager& m) { m.initialCheckpointTime = 100.f; };
    Load(o);
    StepToStart();
    Statistics* p = player();
    ASSERT_EQ(p->checkpoints.size(), 4u);
    // The total covers the whole race: 4 checkpoints x 3 laps = 12.
    EXPECT_EQ(ui().racingUI.lap->text(), "CP 0/12");
    std::map<Statistics*, float> d{{p, -20.f}};
    const float start = p->lapTimeCounter;
    const float speed = 50.f;
    const float lapTime = lapLength() / speed;
    Drive(d, {{p, speed}}, lapTime + 1.f);
    // At 50 m/s a lap takes 16 s, so 17 s carry the boat from -20 to 830 m. That is past the line
    // at 800 but short of the first checkpoint's second pass at 850.
    EXPECT_EQ(p->checkpoint, 4);
    EXPECT_EQ(p->lap, 2);
    // Four checkpoints of 5 s each, minus the time driven; the countdown runs on across the line.
    EXPECT_NEAR(p->lapTimeCounter, start + 20.f - (lapTime + 1.f), 0.2f);
    // Two more laps end at 2430 m, just beyond the finish at 2400, with the checkpoint count
    // carried on rather than restarted at each line.
    Drive(d, {{p, speed}}, 2.f * lapTime);
    EXPECT_EQ(p->checkpoint, 12);
    EXPECT_TRUE(p->finishedRace);
}

struct KnockoutTextCase {
    int language;
    int raceTypeDb;
    const char *title, *reason, *suffix;
};
// Each case loads its own race, because the language and race type are read from stored keys that
// must be set before Load.
class KnockoutTexts : public RaceTest, public ::testing::WithParamInterface<KnockoutTextCase> {};

TEST_P(KnockoutTexts, PlayerKnockoutShowsTitleReasonAndInfo) {
    const KnockoutTextCase& c = GetParam();
    SetKeys({{keys::RaceTypeDb, c.raceTypeDb},
             {keys::AiRacerNoDb, 3},
             {keys::LapNoDb, 3},
             {keys::LanguageSet, c.language}});
    Load();
    StepToStart();
    rm().KnockoutRacer(player());
    harness.Step();
    EXPECT_EQ(rm()._raceState, RaceState::KnockedOut);
    EXPECT_TRUE(ui().failRacePanel->activeSelf());
    EXPECT_EQ(ui().failTitle->text(), c.title);
    EXPECT_EQ(ui().failReason->text(), c.reason);
    // The suffix follows the name directly, so a space between them appears only if the suffix
    // itself begins with one.
    EXPECT_EQ(ui().racingUI.raceInfo->text(), std::string("You") + c.suffix);
    EXPECT_EQ(ranks().currentRacers, 2);
    // Every descendant of the boat is on the respawn layer, the root is not.
    EXPECT_EQ(player()->transform()->Find("Hull")->gameObject()->layer(), Physics::kIgnoreCollisionLayer);
    EXPECT_NE(player()->gameObject()->layer(), Physics::kIgnoreCollisionLayer);
}
// Race type 2 gives the knocked-out wording, while types 1 and 0 both give the out-of-time
// wording.
INSTANTIATE_TEST_SUITE_P(
    Cases, KnockoutTexts,
    ::testing::Values(KnockoutTextCase{0, 2, "KNOCKED OUT", "You were knocked out of the race.", " knocked out."},
                      KnockoutTextCase{3, 2, "noqueado", "Fuiste eliminado de la carrera.", "noqueado."},
                      KnockoutTextCase{0, 1, "TIMED OUT", "You ran out of time.", " timed out."},
                      KnockoutTextCase{2, 1, "Zeitüberschreitung", "Du hast keine Zeit mehr.", "Zeitüberschreitung."},
                      KnockoutTextCase{6, 0, "タイムアウトしました", "あなたは時間を使い果たしました。",
                                       "タイムアウトしました."}),
    [](const auto& i) {
        return testing_support::ParamName("language", i.param.language, "race_type", i.param.raceTypeDb);
    });

TEST_F(RaceTest, CountdownRunningOutKnocksThePlayerOut) {
    SetKeys({{keys::RaceTypeDb, 1}, {keys::AiRacerNoDb, 3}, {keys::LapNoDb, 3}});
    Load();
    StepToStart();
    Statistics* p = player();
    EXPECT_NEAR(p->lapTimeCounter, 10.f, 0.1f);
    // The boat is never driven, so no checkpoint adds time to the 10 s. The checks at 9.5 s and
    // 10.5 s enclose the moment the clock runs out.
    harness.StepSeconds(9.5f);
    EXPECT_FALSE(p->knockedOut);
    harness.StepSeconds(1.f);
    EXPECT_TRUE(p->knockedOut);
    EXPECT_EQ(rm()._raceState, RaceState::KnockedOut);
    EXPECT_EQ(ui().failTitle->text(), "TIMED OUT");
    EXPECT_FALSE(rm().raceCompleted);  // a knocked-out player never reaches the result flow
}

TEST_F(RaceTest, BoatOnItsSideIsRespawnedAfterFiveSeconds) {
    SetKeys({{keys::AiRacerNoDb, 1}, {keys::LapNoDb, 3}});
    Load();
    StepToStart();
    Statistics* p = player();
    std::map<Statistics*, float> d{{p, 0.f}};
    Drive(d, {{p, 20.f}}, 6.f);  // past node 2
    Transform* back = p->lastPassedNode;
    ASSERT_NE(back, nullptr);
    const Vector3 at = p->transform()->position();
    // At 120 m the last passed node is node 2, at 100 m. The body is kinematic, so it stays rolled
    // over where it is put until the race code moves it.
    p->transform()->SetEulerAngles({0.f, 0.f, 90.f});
    harness.StepSeconds(4.9f);
    EXPECT_LT(Math3::Distance(p->transform()->position(), at), 0.01f);
    harness.StepSeconds(0.2f);
    EXPECT_LT(Math3::Distance(p->transform()->position(), back->position() + Vector3(0.f, 0.1f, 0.f)), 0.01f);
    const int hullLayer = p->transform()->Find("Hull")->gameObject()->layer();
    EXPECT_EQ(hullLayer, Physics::kIgnoreCollisionLayer);
    // After the respawn the hull ignores collisions for a while. It must be back on the default
    // layer within about 3 s.
    harness.StepSeconds(3.1f);
    EXPECT_EQ(p->transform()->Find("Hull")->gameObject()->layer(), Layers::NameToLayer("Default"));
}

TEST_F(RaceTest, OnlyABoatRolledPastEightyDegreesIsRespawned) {
    // Angles run from 0 to 360, so a roll of 279 is 81 degrees to the other side and 281 is 79.
    // Yaw and pitch alone must not count, even at 170 and 89 degrees.
    struct Case {
        Vector3 euler;
        bool respawned;
    } cases[] = {
        {{0.f, 0.f, 79.f}, false}, {{0.f, 0.f, 81.f}, true},   {{0.f, 0.f, 180.f}, true},
        {{0.f, 0.f, 279.f}, true}, {{0.f, 0.f, 281.f}, false}, {{0.f, 170.f, 0.f}, false},
        {{89.f, 0.f, 0.f}, false}, {{0.f, 90.f, 100.f}, true},
    };
    for (const Case& c : cases) {
        SetKeys({{keys::AiRacerNoDb, 1}, {keys::LapNoDb, 3}});
        Load();
        StepToStart();
        Statistics* p = player();
        std::map<Statistics*, float> d{{p, 0.f}};
        Drive(d, {{p, 20.f}}, 6.f);
        const Vector3 at = p->transform()->position();
        p->transform()->SetEulerAngles(c.euler);
        harness.StepSeconds(5.1f);
        SCOPED_TRACE(::testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        // A respawn moves the boat back about 20 m, from 120 m to the node at 100 m, so even a
        // small distance threshold tells the two outcomes apart.
        EXPECT_EQ(Math3::Distance(p->transform()->position(), at) > 0.01f, c.respawned);
    }
}

TEST_F(RaceTest, BestLapKeysAreWrittenFirstAndWhenFaster) {
    SetKeys({{keys::AiRacerNoDb, 1}, {keys::LapNoDb, 4}});
    Load();
    StepToStart();
    const std::string scene = SceneManager::activeName();
    const std::string textKey = "BestTime" + scene, floatKey = "BestTimeFloat" + scene;
    Statistics* p = player();
    std::map<Statistics*, float> d{{p, -10.f}};
    const float L = lapLength();
    // Drives at one speed until the given lap begins, which is the moment the lap before it has
    // been timed. A failed ASSERT leaves just this lambda, not the test.
    auto lapAt = [&](float speed, int lap) {
        ASSERT_TRUE(DriveUntil(
            d, {{p, speed}}, [&] { return p->lap >= lap; }, L / speed + 10.f));
    };
    lapAt(40.f, 2);
    ASSERT_TRUE(PrefStore::HasKey(floatKey));
    const float first = PrefStore::GetFloat(floatKey);
    EXPECT_NEAR(first, L / 40.f, 1.f);
    EXPECT_EQ(PrefStore::GetString(textKey), RaceManager::FormatTime(first));
    lapAt(30.f, 3);  // slower: no new record
    EXPECT_EQ(PrefStore::GetFloat(floatKey), first);
    // The three laps take about 20 s, 26.7 s and 13.3 s, so the second must leave the stored
    // record alone and the third must replace it.
    lapAt(60.f, 4);  // faster
    EXPECT_NEAR(PrefStore::GetFloat(floatKey), L / 60.f, 1.f);
    EXPECT_EQ(PrefStore::GetString(textKey), RaceManager::FormatTime(PrefStore::GetFloat(floatKey)));
    EXPECT_EQ(p->bestLapTime, RaceManager::FormatTime(p->bestLapCounter));
}

TEST_F(RaceTest, WithoutARaceManagerStatisticsDisableThemselves) {
    // Registers the player's template alone and builds no race scene, so Statistics starts up
    // without a manager to find.
    RegisterTestBoats(0);
    harness.Build([] { Templates::Instantiate("Test/Player"); });
    harness.Step(3);
    Statistics* s = FindObjectOfType<Statistics>(true);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->enabled());
}

}  // namespace
}  // namespace race_test
