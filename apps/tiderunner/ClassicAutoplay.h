#pragma once
// The bot for the classic races: from the boot scene it opens the classic
// menu with the main menu's Classic button, takes the stored ship through the
// showroom's Select button, starts classic race N (1-3 the first list, 4-6
// the second) with its level button, lets the player's ship drive the
// checkpoint path by itself from the go signal and reports the end panel:
//   classic: race=A1 level=1 rings=0 ship=0 place=1/4 time=01:23:45 score=+100 complete=1 unlocked=2 realtime=X
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "BotPlan.h"

namespace tiderunner {

class ClassicAutoplay : public BotPlan {
public:
    ClassicAutoplay(int race, std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now());

private:
    void Plan();
    void Click(const std::string& path);
    void Report();

    int race_;  // 1..6
    int scoreBefore_ = 0;
    float goTime_ = 0.f;
};

}  // namespace tiderunner
