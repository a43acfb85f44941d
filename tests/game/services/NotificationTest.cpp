// The four reminders: scheduled on pause, return and quit, on Android only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "game/services/LocalNotficationAndroidNew.h"
#include "platform/services/LocalNotifications.h"
#include "support/SceneHarness.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;
using game::LocalNotficationAndroidNew;
using platform::LocalNotifications;

// Gives each test its own data directory and a file-backed notification provider, and removes both
// afterwards.
class Reminders : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes running side by side out of each
        // other's files.
        dir_ = fs::temp_directory_path() / ("tr-notify-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a directory left by an interrupted run could carry the same
        // name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Application::SetDataPath(dir_.string());
        LocalNotifications::Install(std::make_unique<platform::FileNotifications>());
    }
    void TearDown() override {
        // The world goes first, while the provider and the directory still exist for whatever its
        // components do on the way out.
        World::Get().Reset();
        Application::SetDataPath("");
        LocalNotifications::Install(nullptr);
        fs::remove_all(dir_);
    }
    // The platform is overridden before the component is built, since its start already behaves
    // differently on Android. The step runs that start. The tests don't use the returned pointer
    // after resetting the world.
    LocalNotficationAndroidNew* Start(Platform p) {
        Device::OverridePlatform(p);
        LocalNotficationAndroidNew* c = nullptr;
        h.Build([&] { c = h.Create("Notifications")->AddComponent<LocalNotficationAndroidNew>(); });
        h.Step(1);
        return c;
    }
    testing_support::SceneHarness h;
    fs::path dir_;
};

// Three pause notices lead to three schedulings, and each must replace the one before: 4 requests
// remain, not 12.
TEST_F(Reminders, PauseAndReturnLeaveExactlyTheFourOfTheSeries) {
    LocalNotficationAndroidNew* c = Start(Platform::Android);
    const int number = c->Number;
    World::Get().NotifyAppPause(true);
    World::Get().NotifyAppPause(false);
    World::Get().NotifyAppPause(true);
    const auto pending = LocalNotifications::Get().Pending();
    ASSERT_EQ(pending.size(), 4u);
    EXPECT_EQ(c->Number, number);  // fixed between pauses

    // The ids are the seeded generator's: the variant first, then four per scheduling.
    Random::InitState(1);
    // Reseeding replays the component's draws. The variant was drawn first, so it must be drawn
    // here as well or every id below would shift by one. Any further random draw in the component
    // before or between its schedulings breaks this comparison.
    EXPECT_EQ(Random::Range(1, 3), number);
    std::vector<int> ids;
    // Three schedulings of four ids make 12: entries 0 to 3 belong to the first pause, 4 to 7 to
    // the return and 8 to 11 to the second pause.
    for (int i = 0; i < 12; ++i) ids.push_back(Random::Range(0, 2147483647));
    const auto series = LocalNotficationAndroidNew::Series(number);
    const double days[] = {1, 7, 15, 30};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Only the last scheduling is still pending, hence the offset: pending[0] carries ids[8]
        // and pending[3] carries ids[11].
        EXPECT_EQ(pending[i].request.Id, ids[8 + i]);
        EXPECT_EQ(pending[i].request.Delay, days[i]);
        EXPECT_EQ(pending[i].request.Title, series[i].Title);
        EXPECT_EQ(pending[i].request.Message, series[i].Message);
        EXPECT_EQ(pending[i].request.Ticker, "Ticker");
        EXPECT_EQ(pending[i].request.LargeIcon, "app_icon");
    }
    EXPECT_TRUE(fs::exists(dir_ / "notifications.json"));
    // A leftover .tmp file would point to a save that stopped half way.
    EXPECT_FALSE(fs::exists(dir_ / "notifications.json.tmp"));
}

TEST_F(Reminders, TheSeriesTexts) {
    struct Row {
        const char* title;
        const char* message;
    };
    // Only the first reminder depends on the variant, and number - 1 picks its row: variant 2
    // reads first[1].
    const Row first[2] = {{"Chance to win a new Boat?", "Come and Enjoy Tiderunner"},
                          {"You haven't play any Race today", "Chance to win a new Boat?"}};
    // The other three texts are common to both variants. Row i here is entry i + 1 of the series,
    // because entry 0 is the variant's own.
    const Row rest[3] = {{"Chance to win a new Boat?", "Come and Beat the opponents"},
                         {"Long Time No See?", "Opponents are waiting for you"},
                         {"Last Chance to win a new Boat", "New Boats are ready to unlock"}};
    for (int number : {1, 2}) {
        const auto s = LocalNotficationAndroidNew::Series(number);
        ASSERT_EQ(s.size(), 4u);
        EXPECT_EQ(s[0].Title, first[number - 1].title);
        EXPECT_EQ(s[0].Message, first[number - 1].message);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(s[static_cast<size_t>(i + 1)].Title, rest[i].title);
            EXPECT_EQ(s[static_cast<size_t>(i + 1)].Message, rest[i].message);
        }
    }
}

TEST_F(Reminders, QuitSchedulesAndStartCancelsWhatWasPending) {
    LocalNotficationAndroidNew* c = Start(Platform::Android);
    c->QuitYes();
    EXPECT_EQ(LocalNotifications::Get().Pending().size(), 4u);
    // Resetting the world stands for the end of the process. The provider stays installed and
    // keeps its four requests, so the next start has something to cancel.
    World::Get().Reset();
    Start(Platform::Android);  // the next launch
    EXPECT_TRUE(LocalNotifications::Get().Pending().empty());
}

TEST_F(Reminders, NothingOffAndroid) {
    for (Platform p : {Platform::IPhone, Platform::Desktop, Platform::Editor}) {
        SCOPED_TRACE(Device::PlatformName(p));
        // Planted before the component starts. With an empty list, a wrong cancel would go
        // unnoticed; the surviving title shows that neither a cancel nor a replacement took place.
        platform::NotificationRequest earlier;
        earlier.Title = "left by an earlier run";
        LocalNotifications::Get().Schedule(earlier);
        LocalNotficationAndroidNew* c = Start(p);
        World::Get().NotifyAppPause(true);
        World::Get().NotifyAppPause(false);
        c->QuitYes();
        const auto pending = LocalNotifications::Get().Pending();
        ASSERT_EQ(pending.size(), 1u);  // nothing cancelled, nothing scheduled
        EXPECT_EQ(pending[0].request.Title, "left by an earlier run");
        // Both clean-ups are needed in each pass: a request left here would make the next platform
        // find two, and the old component would still hear its pause notices.
        LocalNotifications::Get().CancelAll();
        World::Get().Reset();
    }
}

}  // namespace
