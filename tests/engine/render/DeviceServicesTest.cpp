// Vibration and links without a device: counted and logged, never lost.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/device/OpenUrl.h"
#include "engine/device/Vibration.h"

using namespace engine;

namespace {

// Checks the vibration and link calls through their static state: the call count, the last
// duration, the link history and the installable back ends. Each test clears that state first,
// acts with an empty back end, then installs a lambda and checks that the call reaches it while
// the counting goes on.
TEST(DeviceServicesTest, VibrationIsCountedWithOrWithoutABackEnd) {
    Vibration::ResetCount();
    Vibration::SetBackend({});
    Vibration::Vibrate();
    EXPECT_EQ(Vibration::callCount(), 1);
    EXPECT_FLOAT_EQ(Vibration::lastSeconds(), 0.4f);
    float got = 0.f;
    Vibration::SetBackend([&](float s, float) { got = s; });
    Vibration::Vibrate(0.2f);
    EXPECT_EQ(Vibration::callCount(), 2);
    EXPECT_FLOAT_EQ(got, 0.2f);
    // The lambda holds a reference to the local got, so it must be taken out before the test
    // returns.
    Vibration::SetBackend({});
    Vibration::ResetCount();
    EXPECT_EQ(Vibration::callCount(), 0);
}

TEST(DeviceServicesTest, HeadlessLinksAreLoggedAndRemembered) {
    OpenUrl::ClearHistory();
    OpenUrl::SetOpener({});
    Log::Capture cap;
    EXPECT_FALSE(OpenUrl::Open("https://example.org/tiderunner"));
    EXPECT_TRUE(cap.Contains("https://example.org/tiderunner"));
    ASSERT_EQ(OpenUrl::history().size(), 1u);
    std::string opened;
    OpenUrl::SetOpener([&](const std::string& u) {
        opened = u;
        return true;
    });
    EXPECT_TRUE(OpenUrl::Open("https://example.org/more"));
    EXPECT_EQ(opened, "https://example.org/more");
    EXPECT_EQ(OpenUrl::history().size(), 2u);
    OpenUrl::SetOpener({});
    OpenUrl::ClearHistory();
}

}  // namespace
