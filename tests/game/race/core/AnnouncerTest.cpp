// What the race announces, heard by a listener that is not the HUD: the
// start, a knockout, and nothing more once the listener is gone.
#include <algorithm>
#include <string>
#include <vector>

#include "RaceFixture.h"
#include "game/race/RaceListener.h"

namespace race_test {
namespace {

// Writes every announcement it hears as one line.
class Recorder : public Component, public RaceListener {
public:
    std::vector<std::string>* heard = nullptr;

    void OnCreate() override { RaceAnnouncer::Listen(*this, *this); }
    void OnRaceStateChanged(RaceState s) override { Say("state " + std::to_string(static_cast<int>(s))); }
    void OnRacersSpawned() override { Say("spawned"); }
    void OnCountdownText(const std::string& t) override { Say("count " + t); }
    void OnRaceInfo(const std::string& info, float time, RaceColour c) override {
        Say("info " + info + " " + std::to_string(static_cast<int>(time)) + (c == RaceColour::Red() ? " red" : ""));
    }
    void OnPlayerKnockedOut(const std::string& title, const std::string& reason) override {
        Say("out " + title + " / " + reason);
    }

private:
    void Say(const std::string& line) {
        if (heard) heard->push_back(line);
    }
};

class Announcer : public RaceTest {
protected:
    std::vector<std::string> heard;
    Ref<GameObject> recorder;

    RaceOptions WithRecorder() {
        RaceOptions o;
        o.configure = [this](RaceManager&) {
            GameObject* g = World::Get().CreateObject("Recorder");
            g->AddComponent<Recorder>()->heard = &heard;
            recorder = g;
        };
        return o;
    }
};

TEST_F(Announcer, TheStartIsToldInOrder) {
    SetKeys({{keys::AiRacerNoDb, 3}, {keys::LapNoDb, 2}});
    Load(WithRecorder());
    StepToStart();
    harness.StepSeconds(1.5f);
    const std::vector<std::string> expected = {"spawned", "state 1",   "count 3", "count 2",
                                               "count 1", "count GO!", "count "};
    EXPECT_EQ(heard, expected);
}

TEST_F(Announcer, APlayerKnockoutIsToldWithTheFailTextsAndTheMessage) {
    SetKeys({{keys::RaceTypeDb, 1}, {keys::AiRacerNoDb, 3}, {keys::LapNoDb, 3}});
    Load(WithRecorder());
    StepToStart();
    heard.clear();
    harness.StepSeconds(10.5f);
    ASSERT_TRUE(player()->knockedOut);
    std::erase(heard, "count ");  // the start word going away
    // The AI boats stand still here, so their time runs out too; only the
    // player's knockout changes the state and fills the fail panel.
    std::vector<std::string> expected = {"state 4", "out TIMED OUT / You ran out of time.",
                                         "info " + player()->racerDetails.racerName + " timed out. 2 red"};
    for (Statistics* ai : ais()) expected.push_back("info " + ai->racerDetails.racerName + " timed out. 2 red");
    std::sort(heard.begin() + std::min<ptrdiff_t>(3, std::ssize(heard)), heard.end());
    std::sort(expected.begin() + 3, expected.end());
    EXPECT_EQ(heard, expected);
}

TEST_F(Announcer, AListenerThatIsGoneHearsNothingAndTheHudStillDoes) {
    SetKeys({{keys::AiRacerNoDb, 3}, {keys::LapNoDb, 2}});
    Load(WithRecorder());
    ASSERT_TRUE(harness.StepUntil([&] { return ui().racingUI.countdown->text() == "3"; }, 1000));
    World::Get().Destroy(recorder.get());
    harness.Step();
    ASSERT_FALSE(recorder);
    const size_t before = heard.size();
    StepToStart();
    EXPECT_EQ(heard.size(), before);
    EXPECT_EQ(ui().racingUI.countdown->text(), "GO!");
}

}  // namespace
}  // namespace race_test
