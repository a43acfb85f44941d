#pragma once
// Facts about the device the game runs on. Each can be overridden (from the
// command line) so every device class and platform branch runs on one machine.
#include <optional>
#include <string>

namespace engine {

enum class Platform { Android, IPhone, Editor, Desktop };

// How the device reaches the internet.
enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

class Device {
public:
    static int systemMemorySize();  // MB
    static Platform platform();
    static std::string operatingSystem();
    static int screenWidth();
    static int screenHeight();
    static bool isMobilePlatform();
    static NetworkReachability internetReachability();  // the local network by default
    // Whether an app is installed; only the Android store's own package
    // ("com.android.vending") is known, and only on Android unless overridden.
    static bool IsPackageInstalled(const std::string& package);

    static void OverrideMemory(std::optional<int> mb);
    static void OverridePlatform(std::optional<Platform> p);
    static void OverrideOperatingSystem(std::optional<std::string> os);
    static void SetScreenSize(int width, int height);  // set by the window (or headless size)
    static void OverrideNetwork(std::optional<NetworkReachability> n);
    static void OverrideStoreInstalled(std::optional<bool> installed);
    // "none", "carrier", "wifi"; false for any other name.
    static bool ParseNetwork(const std::string& text, NetworkReachability& out);
    static bool ParsePlatform(const std::string& text, Platform& out);
    static const char* PlatformName(Platform p);
};

}  // namespace engine
