/*
 * Answers questions about the device from one shared state, where an optional holds each override
 * and an empty one lets the measured or default answer through. The system name and the store
 * check follow an overridden platform unless they have an override of their own. The screen size
 * has no such fallback: it is a plain pair of values that stays at its default until set.
 */
#include "engine/device/Device.h"

#include <sys/utsname.h>

#include <fstream>
#include <sstream>

namespace engine {

namespace {
constexpr const char* kStorePackage = "com.android.vending";

struct State {
    std::optional<int> memory;
    std::optional<Platform> platform;
    std::optional<std::string> os;
    std::optional<NetworkReachability> network;
    std::optional<bool> store;
    int width = 1280, height = 720;
};
State& St() {
    static State s;
    return s;
}

// Scans the labels for the total, which Linux gives in kB: 16384000 becomes 16000 MB. If the file
// can't be opened or has no such line, the loop ends and the fixed 4096 is returned.
int ReadMemoryMB() {
    std::ifstream in("/proc/meminfo");
    std::string label;
    long kb = 0;
    while (in >> label) {
        if (label == "MemTotal:") {
            in >> kb;
            return static_cast<int>(kb / 1024);
        }
        // Drops the value and unit so that the next read starts at a label again.
        std::string rest;
        std::getline(in, rest);
    }
    return 4096;
}
}  // namespace

int Device::systemMemorySize() {
    if (St().memory) return *St().memory;
    // Read at most once per process, and not at all while an override answers first.
    static const int mb = ReadMemoryMB();
    return mb;
}

Platform Device::platform() { return St().platform.value_or(Platform::Desktop); }

std::string Device::operatingSystem() {
    if (St().os) return *St().os;
    // The two mobile platforms get fixed texts, since the real system underneath would give the
    // wrong name; the others ask uname.
    switch (platform()) {
        case Platform::Android:
            return "Android OS 13 / API-33";
        case Platform::IPhone:
            return "iOS 17.0";
        default:
            break;
    }
    utsname u{};
    if (uname(&u) == 0) return std::string(u.sysname) + " " + u.release;
    return "Linux";
}

int Device::screenWidth() { return St().width; }
int Device::screenHeight() { return St().height; }
bool Device::isMobilePlatform() { return platform() == Platform::Android || platform() == Platform::IPhone; }

NetworkReachability Device::internetReachability() {
    return St().network.value_or(NetworkReachability::ReachableViaLocalArea);
}

bool Device::IsPackageInstalled(const std::string& package) {
    if (package != kStorePackage) return false;
    return St().store.value_or(platform() == Platform::Android);
}

void Device::OverrideNetwork(std::optional<NetworkReachability> n) { St().network = n; }
void Device::OverrideStoreInstalled(std::optional<bool> installed) { St().store = installed; }

// On an unknown name `out` keeps its old value, so a caller can preset a default.
bool Device::ParseNetwork(const std::string& t, NetworkReachability& out) {
    if (t == "none")
        out = NetworkReachability::NotReachable;
    else if (t == "carrier")
        out = NetworkReachability::ReachableViaCarrier;
    else if (t == "wifi")
        out = NetworkReachability::ReachableViaLocalArea;
    else
        return false;
    return true;
}

void Device::OverrideMemory(std::optional<int> mb) { St().memory = mb; }
void Device::OverridePlatform(std::optional<Platform> p) { St().platform = p; }
void Device::OverrideOperatingSystem(std::optional<std::string> os) { St().os = std::move(os); }
void Device::SetScreenSize(int w, int h) {
    St().width = w;
    St().height = h;
}

bool Device::ParsePlatform(const std::string& t, Platform& out) {
    if (t == "android")
        out = Platform::Android;
    else if (t == "ios")
        out = Platform::IPhone;
    else if (t == "editor")
        out = Platform::Editor;
    else if (t == "desktop")
        out = Platform::Desktop;
    else
        return false;
    return true;
}

// Gives back the same names that ParsePlatform accepts, so the two must change together.
const char* Device::PlatformName(Platform p) {
    switch (p) {
        case Platform::Android:
            return "android";
        case Platform::IPhone:
            return "ios";
        case Platform::Editor:
            return "editor";
        default:
            return "desktop";
    }
}

}  // namespace engine
