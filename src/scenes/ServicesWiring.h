#pragma once
// The services of the menu and the race scenes: the advert manager, the
// services check and the rectangle banner in both; in the menu the reward
// watcher, the no-video message, the reminders and the links panel; on the
// race's win panel the reward-doubling button. The menu and level builders
// call these once, after their own objects exist.
namespace engine {
class GameObject;
}
namespace game {
class MainMenuTiderunnerz;
class RaceManager;
}  // namespace game

namespace scenes {

// Objects and paths: "AdsCallerManager", "PlayservicesChecker",
// "RectangleBanner", "RewardAdController", "Notifications";
// "Canvas/VideoNotAvailable" (with "Box/OkButton"); "Canvas/MenuPanel/
// LinksButton" opens "Canvas/LinksPanel" (its buttons under "Box").
void AddMenuServices(engine::GameObject* canvas, game::MainMenuTiderunnerz& menu);

// "Canvas/CashUIPanel/DoubleReward" (the 2x button) with "RewardButton",
// "Highlight", "Coin" and "VideoNotAvailable".
void AddLevelServices(game::RaceManager& race);

// The house adverts' promotions: the garage's boats.
void InstallHouseCreatives();

}  // namespace scenes
