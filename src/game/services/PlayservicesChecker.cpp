/*
 * Decides once whether the device can have adverts and stores the answer. OnCreate gathers the
 * store's presence and the API level into fields, and OnFirstActive combines them with the memory
 * size, so it depends on OnCreate having run first. Both test the same done flag, which is written
 * last.
 */
#include "game/services/PlayservicesChecker.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

std::optional<int> PlayservicesChecker::ParseApiLevel(const std::string& description) {
    const size_t dash = description.find('-');
    if (dash == std::string::npos) return std::nullopt;
    // A dash at the very end is fine, as substr accepts a start equal to the length and gives an
    // empty string. From "API-27 (" it takes "27 ", which is trimmed to "27" and read as 2 * 10 +
    // 7.
    std::string three = description.substr(dash + 1, 3);
    while (!three.empty() && std::isspace(static_cast<unsigned char>(three.back()))) three.pop_back();
    if (three.empty() || three.size() > 3) return std::nullopt;
    int value = 0;
    for (char c : three) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

void PlayservicesChecker::OnCreate() {
    if (PrefStore::GetInt(keys::CheckOnceDB1) != 0) return;
    serviceavlbl = Device::IsPackageInstalled("com.android.vending");
    const std::string os = Device::operatingSystem();
    if (std::optional<int> level = ParseApiLevel(os)) {
        ApiLvl = *level;
    } else {
        // Decided by the store check alone.
        ApiLvl = 0;
        Log::Warning("services check: no API level in \"{}\"", os);
    }
}

void PlayservicesChecker::OnFirstActive() {
    if (PrefStore::GetInt(keys::CheckOnceDB1) != 0) return;
    // An unreadable level is 0 and so never counts as weak.
    const bool weak = ApiLvl == 27 && Device::systemMemorySize() <= 1024;
    PrefStore::SetInt(keys::PServicesDB, !serviceavlbl || weak ? 1 : 0);
    PrefStore::SetInt(keys::CheckOnceDB1, 1);
}

}  // namespace game
