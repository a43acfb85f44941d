#pragma once
// Three other games of the maker, each a store page on Android and on iOS;
// nothing happens on other platforms.
#include <string>

#include "engine/core/Component.h"

namespace game {

class CrossPromoBtnScript : public engine::Component {
public:
    std::string Game1Android = "https://play.google.com/store/apps/details?id=com.harbourlight.reefracer";
    std::string Game2Android = "https://play.google.com/store/apps/details?id=com.harbourlight.skyferry";
    std::string Game3Android = "https://play.google.com/store/apps/details?id=com.harbourlight.dunebuggy";
    std::string Game1Ios = "https://apps.apple.com/app/reef-racer/id1500000002";
    std::string Game2Ios = "https://apps.apple.com/app/sky-ferry/id1500000003";
    std::string Game3Ios = "https://apps.apple.com/app/dune-buggy/id1500000004";

    void Game_1_Btn_Click();
    void Game_2_Btn_Click();
    void Game_3_Btn_Click();
};

}  // namespace game
