// The HUD texts the race fills: position, laps, times, wrong way, timed
// messages and the result table.
#include "RaceFixture.h"
#include "engine/physics/Physics.h"

namespace race_test {
namespace {

TEST_F(RaceTest, GermanHudShowsPositionAndLapWithoutSpace) {
    SetKeys({{keys::LanguageSet, 2}, {keys::AiRacerNoDb, 4}, {keys::LapNoDb, 3}});
    Load();
    StepToStart();
    Statistics* p = player();
    std::vector<Statistics*> a = ais();
    std::map<Statistics*, float> d{{a[0], 60.f}, {p, 50.f}, {a[1], 40.f}, {a[2], 30.f}};
    Drive(d, {{a[0], 20.f}, {p, 20.f}, {a[1], 20.f}, {a[2], 20.f}}, 1.f);
    p->lap = 2;
    harness.Step();
    EXPECT_EQ(ui().racingUI.rank->text(), "Pos 2/4");
    EXPECT_EQ(ui().racingUI.lap->text(), "Runde2/3");
    EXPECT_EQ(ui().racingUI.previousLapTime->text(), "Letzte --:--:--");
    EXPECT_EQ(ui().racingUI.bestLapTime->text(), "Beste --:--:--");
}

TEST_F(RaceTest, BestLapTextShowsTheStoredRecordOfTheScene) {
    PrefStore::SetString("BestTime" + std::string("TestLevel2"), "00:41:07");
    Load();
    harness.Step();
    EXPECT_EQ(ui().racingUI.bestLapTime->text(), "Best 00:41:07");
    PrefStore::SetString("BestTime" + std::string("TestLevel2"), "00:39:50");  // a new record shows at once
    harness.Step();
    EXPECT_EQ(ui().racingUI.bestLapTime->text(), "Best 00:39:50");
    PrefStore::SetInt(keys::LanguageSet, 9);  // no such language: last and best become empty
    harness.Step();
    EXPECT_EQ(ui().racingUI.bestLapTime->text(), "");
    EXPECT_EQ(ui().racingUI.previousLapTime->text(), "");
}

TEST_F(RaceTest, WaitingMessagesComeOutLastFirstInGreen) {
    Load();
    ui().ShowRaceInfo("A", 1.f, RaceUI::Red());
    ui().ShowRaceInfo("B", 1.f, RaceUI::White());
    ui().ShowRaceInfo("C", 1.f, RaceUI::White());
    Text& info = *ui().racingUI.raceInfo;
    EXPECT_EQ(info.text(), "A");
    EXPECT_EQ(ui().raceInfoColour, RaceUI::Red());
    harness.StepSeconds(1.6f);  // 1 s shown, half a second of fade
    EXPECT_EQ(info.text(), "C");
    EXPECT_EQ(ui().raceInfoColour, RaceUI::Green());
    harness.StepSeconds(2.6f);
    EXPECT_EQ(info.text(), "B");
    harness.StepSeconds(2.6f);
    EXPECT_EQ(info.text(), "");
}

TEST_F(RaceTest, FinalLapMessageOnTheLastLap) {
    SetKeys({{keys::AiRacerNoDb, 1}, {keys::LapNoDb, 2}});
    Load();
    StepToStart();
    Statistics* p = player();
    std::map<Statistics*, float> d{{p, -5.f}};
    ASSERT_TRUE(DriveUntil(
        d, {{p, 50.f}}, [&] { return p->lap == 2; }, 30.f));
    // "New best time!" came first and is on screen; "Final Lap!" waits.
    EXPECT_EQ(ui().racingUI.raceInfo->text(), "New best time!");
    ASSERT_EQ(ui().raceInfos.size(), 1u);
    EXPECT_EQ(ui().raceInfos[0], "Final Lap!");
}

// One AI boat, two laps; the player's boat under its own physics, a second
// along the course at 10 m/s.
class WrongWayTest : public RaceTest {
protected:
    Statistics* PlayerUnderWay(const RaceOptions& o = {}) {
        SetKeys({{keys::AiRacerNoDb, 1}, {keys::LapNoDb, 2}});
        Load(o);
        StepToStart();
        Statistics* p = player();
        p->GetComponent<Rigidbody>()->isKinematic = false;
        std::map<Statistics*, float> d{{p, 10.f}};
        Drive(d, {{p, 10.f}}, 1.f);
        return p;
    }
};

TEST_F(WrongWayTest, WarningAndForcedRespawn) {
    RaceOptions o;
    o.configure = [](RaceManager& m) { m.forceWrongwayRespawn = true; };
    Statistics* p = PlayerUnderWay(o);
    Rigidbody* rb = p->GetComponent<Rigidbody>();
    // Turned round on the first side of the course, moving at 8 m/s against it.
    const Vector3 at = p->transform()->position();
    float respawnedAfter = -1.f;
    for (int f = 1; f <= 7 * 60 && respawnedAfter < 0.f; ++f) {
        p->transform()->SetPositionAndRotation(at, Quat::LookRotation(Vec3::back));
        rb->SetVelocity({0.f, 0.f, -8.f});
        harness.Step();
        const float t = f / 60.f;
        if (Math3::Distance(p->transform()->position(), at) > 1.f) respawnedAfter = t;
        if (f == 54) {
            EXPECT_FALSE(p->goingWrongway);
            EXPECT_EQ(ui().racingUI.wrongwayText->text(), "");
        }
        if (f == 72) {
            EXPECT_TRUE(p->goingWrongway);
            EXPECT_EQ(ui().racingUI.wrongwayText->text(), "Wrong Way!");
        }
    }
    // One second to count as wrong way, then five to be put back.
    EXPECT_NEAR(respawnedAfter, 6.f, 0.1f);
    EXPECT_EQ(p->transform()->Find("Hull")->gameObject()->layer(), Physics::kIgnoreCollisionLayer);
}

// Turned by each angle from the look-ahead target's heading, at 8 m/s: from
// 130 degrees off either way round it counts as the wrong way after a second;
// under 120 degrees off it does not. (Between the two it depends on where
// the headings wrap round.)
TEST_F(WrongWayTest, FromWellOverARightAngleOff) {
    Statistics* p = PlayerUnderWay();
    Rigidbody* rb = p->GetComponent<Rigidbody>();
    const Vector3 at = p->transform()->position();
    const struct {
        float degrees;
        bool wrongWay;
    } cases[] = {{0.f, false},   {90.f, false}, {117.f, false}, {-117.f, false}, {133.f, true},
                 {-133.f, true}, {180.f, true}, {228.f, true},  {-228.f, true},  {243.f, false}};
    for (const auto& c : cases) {
        for (int f = 0; f < 75; ++f) {
            const Quaternion heading = Quat::Euler(0.f, Quat::ToEulerY(p->SteerTarget()->rotation()), 0.f);
            const Quaternion turned = Quat::AngleAxis(c.degrees, Vec3::up) * heading;
            p->transform()->SetPositionAndRotation(at, turned);
            rb->SetVelocity(turned * Vector3(0.f, 0.f, 8.f));
            harness.Step();
        }
        EXPECT_EQ(p->goingWrongway, c.wrongWay) << c.degrees << " degrees off";
        for (int f = 0; f < 5; ++f) {  // facing along again: the count starts afresh
            p->transform()->SetPositionAndRotation(at, p->SteerTarget()->rotation());
            rb->SetVelocity({0.f, 0.f, 0.f});
            harness.Step();
        }
    }
}

TEST_F(RaceTest, ResultTableListsTimesAndStatusWords) {
    SetKeys({{keys::RaceTypeDb, 2}, {keys::AiRacerNoDb, 3}, {keys::LapNoDb, 3}});
    Load();
    StepToStart();
    Statistics* p = player();
    std::vector<Statistics*> a = ais();
    std::map<Statistics*, float> d{{p, 30.f}, {a[0], 20.f}, {a[1], 10.f}};
    Drive(d, {{p, 20.f}, {a[0], 20.f}, {a[1], 20.f}}, 1.f);
    rm().KnockoutRacer(a[1]);
    p->FinishRace();
    harness.StepSeconds(5.2f);
    ASSERT_EQ(rm()._raceState, RaceState::Complete);
    EXPECT_EQ(ui().raceResults[0].name->text(), p->racerDetails.racerName);
    EXPECT_EQ(ui().raceResults[0].totalTime->text(), p->totalRaceTime);
    EXPECT_EQ(ui().raceResults[1].totalTime->text(), "Running...");
    EXPECT_EQ(ui().raceResults[2].totalTime->text(), "Knocked Out");
}

}  // namespace
}  // namespace race_test
