// Rewarded videos in the menu and in a race, and the reward doubling.
#include "ServicesFixture.h"
#include "engine/ui/UiPointer.h"

namespace services_test {

namespace {

// One table serves the menu and the race. MenuReward adds cashAdded as it stands, while RaceReward
// only asks whether it is above zero, because its own payment is 1000.
struct OutcomeCase {
    AdOutcome outcome;
    int cashAdded;      // in the menu: the free cash; in a race: the doubling (easy)
    bool noVideoShown;  // the scene's no-video message
};

// Skip differs from NoFill and Fail: a video was there but was not watched to its end, so there is
// neither cash nor a no-video message.
const OutcomeCase kOutcomes[] = {
    {AdOutcome::Fill, 500, false},
    {AdOutcome::NoFill, 0, true},
    {AdOutcome::Fail, 0, true},
    {AdOutcome::Skip, 0, false},
};

}  // namespace

// Services is a plain fixture, so the parameter interface is mixed in to provide GetParam().
class MenuReward : public Services, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(MenuReward, FreeCashPaysOnceAndClearsItsOffer) {
    const OutcomeCase& c = GetParam();
    // Replaces the Fill provider from SetUp. It comes before Open so that the scene's adverts load
    // from the provider with this outcome.
    Use(c.outcome);
    PrefStore::SetInt(keys::CashDB, 100);
    Open(1);
    // These two prefs together make up the menu's offer: the first asks for a video, the second
    // says what it pays for. With the first alone, a finished video would pay nothing.
    PrefStore::SetInt(keys::RewardAdCallDB, 1);
    PrefStore::SetInt(keys::GeneralReward, 1);
    // The clip's length plus 3 seconds leaves time for the video to appear, play out and close by
    // itself.
    h.StepSeconds(platform::HouseAdProvider::kClipSeconds + 3.f);
    EXPECT_FALSE(house->fullScreenOpen());
    EXPECT_EQ(Pref(keys::CashDB), 100 + c.cashAdded);
    if (c.cashAdded > 0) {
        // 100 + 500 = 600. The label must follow the stored cash without a reload of the menu.
        EXPECT_EQ(GameObject::Find("Canvas/CoinsPanel/CashText")->GetComponent<Text>()->text(), "600");
    }
    EXPECT_EQ(Active("Canvas/VideoNotAvailable"), c.noVideoShown);
    // The request is over either way: nothing is left to pay or to tell later.
    EXPECT_EQ(Pref(keys::RewardWacthed), 0);
    EXPECT_EQ(Pref(keys::GeneralReward), 0);
    EXPECT_EQ(Pref(keys::RewardAdCallDB), 0);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, MenuReward, ::testing::ValuesIn(kOutcomes),
                         [](const auto& i) { return platform::AdOutcomeName(i.param.outcome); });

class RaceReward : public Services, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(RaceReward, DoublingPaysTheRaceAmountAgainOrSaysNoVideo) {
    const OutcomeCase& c = GetParam();
    Use(c.outcome);
    PrefStore::SetInt(keys::CashDB, 1000);
    Open(2);
    // The click passes through the UI as a real one would and returns false when the button can't
    // be reached; nothing below would mean anything then.
    ASSERT_TRUE(UiPointer::ClickObject(GameObject::Find("Canvas/CashUIPanel/DoubleReward/RewardButton")));
    h.StepSeconds(platform::HouseAdProvider::kClipSeconds + 3.f);
    const bool paid = c.cashAdded > 0;
    // No difficulty is set in this test, so the bonus is the 1000 of difficulty 0: 1000 + 1000 =
    // 2000.
    EXPECT_EQ(Pref(keys::CashDB), paid ? 2000 : 1000);
    EXPECT_EQ(GameObject::Find("Canvas/CashUIPanel/CashAddText")->GetComponent<Text>()->text(),
              paid ? "2000+" : "1000");
    // After a payment the button and its highlight go, so the race can't be doubled twice. Without
    // one they stay for another try.
    EXPECT_EQ(Active("Canvas/CashUIPanel/DoubleReward/RewardButton"), !paid);
    EXPECT_EQ(Active("Canvas/CashUIPanel/DoubleReward/Highlight"), !paid);
    EXPECT_TRUE(Active("Canvas/CashUIPanel/DoubleReward"));  // the 2x stays
    EXPECT_EQ(Active("Canvas/CashUIPanel/DoubleReward/VideoNotAvailable"), c.noVideoShown);
    EXPECT_EQ(Pref(keys::RewardWacthed), 0);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RaceReward, ::testing::ValuesIn(kOutcomes),
                         [](const auto& i) { return platform::AdOutcomeName(i.param.outcome); });

TEST_F(Services, DoublingAmountsAndTextsByDifficulty) {
    struct Case {
        int difficulty, bonus;
        const char* text;
    };
    // Values outside 0 to 2 pay like difficulty 2, as 7 and -1 show. The text is twice the bonus
    // and has nothing to do with the balance: at difficulty 0 the cash goes from 5 to 1005 while
    // the label reads "2000+".
    for (const Case c : {Case{0, 1000, "2000+"}, Case{1, 2000, "4000+"}, Case{2, 3000, "6000+"}, Case{7, 3000, "6000+"},
                         Case{-1, 3000, "6000+"}}) {
        SCOPED_TRACE(c.difficulty);
        PrefStore::SetInt(keys::DifficultyDb, c.difficulty);
        PrefStore::SetInt(keys::CashDB, 5);
        Open(2);
        // Sets the earned flag directly instead of playing a video; the panel must pick it up
        // within one frame.
        PrefStore::SetInt(keys::RewardWacthed, 1);  // a reward earned in this race
        h.Step(1);
        EXPECT_EQ(Pref(keys::CashDB), 5 + c.bonus);
        EXPECT_EQ(GameObject::Find("Canvas/CashUIPanel/CashAddText")->GetComponent<Text>()->text(), c.text);
        // Further frames would pay again if the flag were not cleared with the first payment.
        h.Step(3);
        EXPECT_EQ(Pref(keys::CashDB), 5 + c.bonus);  // once
    }
}

TEST_F(Services, NoDoublingWhereAdvertsAreOff) {
    // Both prefs are set before Open, so the panel finds adverts switched off when it starts.
    PrefStore::SetInt(keys::CheckOnceDB1, 1);
    PrefStore::SetInt(keys::PServicesDB, 1);
    PrefStore::SetInt(keys::CashDB, 5);
    Open(2);
    // GameObject::Find passes over inactive objects, so the hidden group is reached through the
    // canvas transform.
    EXPECT_EQ(GameObject::Find("Canvas")->transform().Find("CashUIPanel/DoubleReward")->gameObject()->activeSelf(),
              false);
    // Even a reward flag that is already set must not pay while the offer is hidden.
    PrefStore::SetInt(keys::RewardWacthed, 1);
    h.Step(2);
    EXPECT_EQ(Pref(keys::CashDB), 5);
}

TEST_F(Services, NoVideoInTheMenuIsNotToldAgainAfterTheNextWin) {
    Use(AdOutcome::NoFill);
    Open(1);
    PrefStore::SetInt(keys::RewardAdCallDB, 1);
    h.Step(2);
    EXPECT_TRUE(Active("Canvas/VideoNotAvailable"));
    // Prefs outlive a scene change. A refusal still stored here would be shown by the race panel
    // opened next.
    EXPECT_EQ(Pref(keys::RewardWacthed), 0);
    Open(2);  // a won race's panel
    EXPECT_FALSE(Active("Canvas/CashUIPanel/DoubleReward/VideoNotAvailable"));
}

TEST_F(Services, StaleOfferFlagPaysNothingForAnotherOrigin) {
    Open(1);
    // A menu reward with no offer asked for pays nothing and is cleared.
    PrefStore::SetInt(keys::RewardWacthed, 1);
    PrefStore::SetInt(keys::CashDB, 0);
    h.Step(1);
    EXPECT_EQ(Pref(keys::CashDB), 0);
    EXPECT_EQ(Pref(keys::RewardWacthed), 0);
    // The store's offer pays through the watcher and is cleared there.
    PrefStore::SetInt(keys::RewardInCoinStore, 1);
    // Set again because the step above cleared it. This time the store's offer flag stands beside
    // it, so the 500 is paid.
    PrefStore::SetInt(keys::RewardWacthed, 1);
    h.Step(1);
    EXPECT_EQ(Pref(keys::CashDB), 500);
    EXPECT_EQ(Pref(keys::RewardInCoinStore), 0);
}

TEST_F(Services, RaceVideoEarnedAfterLeavingDoesNotPayInTheMenu) {
    PrefStore::SetInt(keys::CashDB, 0);
    Open(2);
    ASSERT_TRUE(UiPointer::ClickObject(GameObject::Find("Canvas/CashUIPanel/DoubleReward/RewardButton")));
    // Gives the request time to be picked up and the video time to open; the next check needs it
    // on screen.
    h.Step(2);
    ASSERT_TRUE(house->fullScreenOpen());
    // The race's own exit cannot be reached under the video...
    EXPECT_FALSE(UiPointer::ClickObject(GameObject::Find("Canvas/ExitBtn")));
    h.Step(2);
    EXPECT_EQ(SceneManager::activeBuildIndex(), 2);
    // ...and if the scene went away all the same, its reward is not paid elsewhere.
    SceneManager::LoadScene(1);
    // With this flag set, a finished race video would look like the menu's free cash, which is the
    // mix-up ruled out here.
    PrefStore::SetInt(keys::GeneralReward, 1);  // even with an offer flag lying around
    h.StepSeconds(platform::HouseAdProvider::kClipSeconds + 3.f);
    EXPECT_EQ(SceneManager::activeBuildIndex(), 1);
    EXPECT_EQ(Pref(keys::CashDB), 0);
    EXPECT_EQ(Pref(keys::RewardWacthed), 0);
}

}  // namespace services_test

namespace services_test {

TEST_F(Services, RewardRequestWhileAnInterstitialIsOpenSaysNoVideoAndKeepsTheVideo) {
    PrefStore::SetInt(keys::CashDB, 1000);
    Open(2);
    AdsCallerManager* m = AdsCallerManager::Instance();
    m->ShowInterstitial();
    h.Step(1);
    // The pref is written directly because the button can't be clicked under the open
    // interstitial.
    PrefStore::SetInt(keys::RewardAdCallDB, 1);
    h.Step(2);
    EXPECT_TRUE(Active("Canvas/CashUIPanel/DoubleReward/VideoNotAvailable"));
    // The refused request must not use up the loaded video: the click after closing still plays it
    // and takes the cash from 1000 to 2000.
    EXPECT_TRUE(house->IsLoaded(m->rewardedInterstitialAd));
    house->CloseFullScreen();
    h.Step(1);
    ASSERT_TRUE(UiPointer::ClickObject(GameObject::Find("Canvas/CashUIPanel/DoubleReward/RewardButton")));
    h.StepSeconds(platform::HouseAdProvider::kClipSeconds + 3.f);
    EXPECT_EQ(Pref(keys::CashDB), 2000);
}

}  // namespace services_test
