#pragma once
// The once-per-installation services check: a device without the Android
// store, or an API-27 device with 1024 MB of memory or less, gets no adverts
// at all ("PServicesDB" 1). Runs while "CheckOnceDB1" is 0, then writes it 1.
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace game {

class PlayservicesChecker : public engine::Component {
public:
    bool serviceavlbl = false;
    int ApiLvl = 0;  // 0 when the level could not be read

    void OnCreate() override;
    void OnFirstActive() override;

    // The API level in an operating-system description: the number in the
    // three characters after the first "-" ("... / API-27 (...)" gives 27);
    // nothing when there is no "-" or no number there.
    static std::optional<int> ParseApiLevel(const std::string& description);
};

}  // namespace game
