// The advert gate, the services check, the banners and the request flags.
#include "ServicesFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/UiPointer.h"

namespace services_test {

namespace {

// Sets up a pretend device, opens a scene and checks which adverts load, show and block input. The
// device overrides and stored flags come before Open, because the services check and the first
// loading happen there. After that the tests ask the advert manager for handles, look at the
// HouseAds objects, and raise request flags in the preferences that are served as frames are
// stepped. The manager lives on across scene loads, so a handle taken in one scene still holds in
// the next.
struct GateCase {
    const char* why;
    bool store;
    NetworkReachability network;
    // Two limits meet here: 512 MB is refused even on API 33 while 513 passes, and API 27 is
    // refused with 1024 MB but passes with 2048.
    int memoryMb;
    // The API level is the number after the dash, so API-33 gives 33. Without a readable number
    // the store app alone decides, and 1024 MB then passes.
    const char* os;
    int presetServices;  // -1: a fresh install; else "PServicesDB" from an earlier check
    // The rectangle needs at least 1280 by 720. One pixel less either way stops it but leaves the
    // other adverts alone.
    int width, height;
    // 1 means refused. The first is set by a missing store app or an old system with little
    // memory, the second by too little memory for adverts. A missing network sets neither, yet
    // nothing loads.
    int servicesDB, adSafeDB;
    bool adverts;    // banner, interstitial and rewarded video load
    bool rectangle;  // the rectangle banner shows on request
};

const GateCase kGate[] = {
    {"store, network and memory: everything", true, NetworkReachability::ReachableViaLocalArea, 4096,
     "Android OS 13 / API-33 (TQ3A)", -1, 1280, 720, 0, 0, true, true},
    {"on a carrier network too", true, NetworkReachability::ReachableViaCarrier, 4096, "Android OS 13 / API-33", -1,
     1280, 720, 0, 0, true, true},
    {"no store app: no adverts at all", false, NetworkReachability::ReachableViaLocalArea, 4096,
     "Android OS 13 / API-33", -1, 1280, 720, 1, 0, false, false},
    {"API 27 with 1024 MB", true, NetworkReachability::ReachableViaLocalArea, 1024, "Android OS 8.1.0 / API-27 (OPM1)",
     -1, 1280, 720, 1, 0, false, false},
    {"API 27 with 2048 MB is fine", true, NetworkReachability::ReachableViaLocalArea, 2048,
     "Android OS 8.1.0 / API-27 (OPM1)", -1, 1280, 720, 0, 0, true, true},
    {"512 MB: too small for adverts", true, NetworkReachability::ReachableViaLocalArea, 512, "Android OS 13 / API-33",
     -1, 1280, 720, 0, 1, false, false},
    {"513 MB is enough", true, NetworkReachability::ReachableViaLocalArea, 513, "Android OS 13 / API-33", -1, 1280, 720,
     0, 0, true, true},
    {"no network: nothing loads", true, NetworkReachability::NotReachable, 4096, "Android OS 13 / API-33", -1, 1280,
     720, 0, 0, false, false},
    {"an unreadable API level decides by the store alone", true, NetworkReachability::ReachableViaLocalArea, 1024,
     "Android OS 8", -1, 1280, 720, 0, 0, true, true},
    {"a dash without a number is unreadable too", true, NetworkReachability::ReachableViaLocalArea, 1024,
     "Android-OS x", -1, 1280, 720, 0, 0, true, true},
    {"an earlier check stands", true, NetworkReachability::ReachableViaLocalArea, 4096, "Android OS 13 / API-33", 1,
     1280, 720, 1, 0, false, false},
    {"a 1279-pixel screen: no rectangle", true, NetworkReachability::ReachableViaLocalArea, 4096,
     "Android OS 13 / API-33", -1, 1279, 720, 0, 0, true, false},
    {"a 719-pixel screen: no rectangle", true, NetworkReachability::ReachableViaLocalArea, 4096,
     "Android OS 13 / API-33", -1, 1280, 719, 0, 0, true, false},
};

}  // namespace

class AdvertGate : public Services, public ::testing::WithParamInterface<GateCase> {};

TEST_P(AdvertGate, DecidesWhatLoadsAndShows) {
    const GateCase& c = GetParam();
    Device::OverrideStoreInstalled(c.store);
    Device::OverrideNetwork(c.network);
    Device::OverrideMemory(c.memoryMb);
    Device::OverrideOperatingSystem(std::string(c.os));
    Device::SetScreenSize(c.width, c.height);
    if (c.presetServices >= 0) {
        // Marks the check as done, so the stored answer has to stand. The row that uses this
        // describes a device that would pass, which shows that it is not checked again.
        PrefStore::SetInt(keys::CheckOnceDB1, 1);
        PrefStore::SetInt(keys::PServicesDB, c.presetServices);
    }
    Open(1);
    EXPECT_EQ(Pref(keys::CheckOnceDB1), 1);
    EXPECT_EQ(Pref(keys::PServicesDB), c.servicesDB);
    EXPECT_EQ(Pref(keys::ADSafeDB), c.adSafeDB);
    AdsCallerManager* m = AdsCallerManager::Instance();
    ASSERT_NE(m, nullptr);
    // The three kinds of advert share one expectation: the gate lets them load together or not at
    // all.
    EXPECT_EQ(house->IsLoaded(m->bannerView), c.adverts);
    EXPECT_EQ(house->IsLoaded(m->interstitial), c.adverts);
    EXPECT_EQ(house->IsLoaded(m->rewardedInterstitialAd), c.adverts);

    // A loaded banner starts hidden; callers show it.
    EXPECT_FALSE(Active("HouseAds/Banner"));
    m->ShowBanner();
    FindObjectOfType<RectangleBannerAd_aa>()->ShowBanner();
    h.Step(1);
    EXPECT_EQ(Active("HouseAds/Banner"), c.adverts);
    EXPECT_EQ(Active("HouseAds/Rectangle"), c.rectangle);
    m->HideBanner();
    FindObjectOfType<RectangleBannerAd_aa>()->HideBanner();
    // Hiding is checked without a step in between, so it has to take effect at once.
    EXPECT_FALSE(Active("HouseAds/Banner"));
    EXPECT_FALSE(Active("HouseAds/Rectangle"));
}

// The descriptions hold spaces and punctuation, which test names may not contain, so cases are
// named by their position.
INSTANTIATE_TEST_SUITE_P(Cases, AdvertGate, ::testing::ValuesIn(kGate),
                         [](const auto& i) { return "case" + std::to_string(i.index); });

TEST_F(Services, UnreadableApiLevelIsLoggedOnceAndNeverRechecked) {
    Device::OverrideOperatingSystem(std::string("Android OS 8"));
    Log::Capture log;
    Open(1);
    SceneManager::LoadScene(1);  // the menu again: the check ran already
    h.Step(2);
    int warnings = 0;
    // A match adds 1, so the sum counts the warnings. Two would mean that the second load ran the
    // check again.
    for (const std::string& line : log.Lines()) warnings += line.find("no API level") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(Pref(keys::PServicesDB), 0);
}

TEST_F(Services, ManagerSurvivesSceneLoadsAndLaterCopiesRemoveThemselves) {
    Open(1);
    AdsCallerManager* first = AdsCallerManager::Instance();
    ASSERT_NE(first, nullptr);
    // Kept to compare later: a new handle would mean that the return to the scene loaded the
    // banner again.
    const int banner = first->bannerView;
    Open(2);
    // Coming back to this scene brings another manager with it, which has to give way to the one
    // that is already alive.
    Open(1);
    EXPECT_EQ(AdsCallerManager::Instance(), first);
    EXPECT_EQ(FindObjectsOfType<AdsCallerManager>().size(), 1u);
    EXPECT_EQ(first->bannerView, banner);  // nothing was loaded twice
}

TEST_F(Services, ManagerLivesOnOnLowEndDevices) {
    PrefStore::SetInt(keys::LowerDvc, 1);
    Device::OverrideMemory(1024);
    Open(1);
    Open(2);
    // This object is removed on a class 1 device, but the advert manager must not go with it.
    EXPECT_EQ(FindObjectOfType<GmeObjNotDesScriptt>(true), nullptr);  // removed on class 1
    AdsCallerManager* m = AdsCallerManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(house->IsLoaded(m->bannerView));
    // Class 1 skips only the rewarded video's preloading.
    EXPECT_EQ(m->rewardedInterstitialAd, 0);
}

TEST_F(Services, InterstitialRequestsAreServedOneAFrameInPriorityOrder) {
    Open(2);
    // Raised in a different order from the one in which they are served, load, pause, complete, so
    // the result shows a fixed priority and not first come, first served.
    PrefStore::SetInt(keys::PauseAdCallDB, 1);
    PrefStore::SetInt(keys::LvlCompleteAdCallDB, 1);
    PrefStore::SetInt(keys::LoadAdCallDB, 1);
    struct Expect {
        int load, pause, complete;
    };
    // Each row is the state after one more frame: exactly one flag drops to 0 and the others wait
    // their turn.
    for (const Expect e : {Expect{0, 1, 1}, Expect{0, 0, 1}, Expect{0, 0, 0}}) {
        h.Step(1);
        EXPECT_EQ(Pref(keys::LoadAdCallDB), e.load);
        EXPECT_EQ(Pref(keys::PauseAdCallDB), e.pause);
        EXPECT_EQ(Pref(keys::LvlCompleteAdCallDB), e.complete);
    }
    // The first shows the loaded interstitial; the next two find none loaded and request one.
    EXPECT_TRUE(Active("HouseAds/Interstitial"));
    ASSERT_TRUE(UiPointer::ClickObject(GameObject::Find("HouseAds/Interstitial/Card/CloseButton")));
    // The interstitial requested while the first was showing gets time to load, so the next
    // request has one to show.
    h.StepSeconds(1.f);
    EXPECT_FALSE(Active("HouseAds/Interstitial"));
    EXPECT_TRUE(house->IsLoaded(AdsCallerManager::Instance()->interstitial));
    // After quiet frames a new request is still served on the next one.
    PrefStore::SetInt(keys::PauseAdCallDB, 1);
    h.Step(1);
    EXPECT_EQ(Pref(keys::PauseAdCallDB), 0);
    EXPECT_TRUE(Active("HouseAds/Interstitial"));
}

TEST_F(Services, FullScreenAdvertTakesEveryClickUntilClosed) {
    Open(2);
    GameObject* exit = GameObject::Find("Canvas/ExitBtn");
    std::string reason;
    // This asks whether a click would land without making it, so the scene is still in place for
    // the checks that follow.
    EXPECT_TRUE(UiPointer::CanClick(exit, reason)) << reason;
    AdsCallerManager::Instance()->ShowInterstitial();
    h.Step(1);
    EXPECT_FALSE(UiPointer::ClickObject(exit));
    // The build index proves that the blocked click did not reach the exit button behind the
    // advert.
    EXPECT_EQ(SceneManager::activeBuildIndex(), 2);
    house->CloseFullScreen();
    h.Step(1);
    EXPECT_TRUE(UiPointer::ClickObject(exit));
}

}  // namespace services_test
