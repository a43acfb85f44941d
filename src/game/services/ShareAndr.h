#pragma once
// Shares the game's store page through Android's share sheet: a plain-text
// send intent with the game's title as its subject, started from the
// current activity. Only on Android (the button exists only there).
#include <string>

#include "engine/core/Component.h"

namespace game {

class ShareAndr : public engine::Component {
public:
    std::string subject = "Tiderunner";
    std::string body = "https://play.google.com/store/apps/details?id=com.harbourlight.tiderunner";

    void shareText();
};

}  // namespace game
