#pragma once
// The classic races' menu: a showroom of ships bought with "Score" (select
// and buy, the purchase messages), the music toggle ("Music"), the two lists
// of classic levels opened up to "levelslockAA" / "levelslockBB", and the
// mode panel straight away after a won race ("Next").
//
// Only owned ships are ever stored in "selectcar"; a stored index outside the
// showroom starts the showroom at the nearest ship.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class Menu : public engine::Component {
public:
    std::vector<std::string> PlayerCars;  // showroom templates, by index
    std::vector<int> CarUnlockingPoints;  // price in score, same index
    std::vector<std::string> CarNames;    // shown names, same index
    engine::Ref<engine::Text> CarName;    // the shown vehicle's name
    engine::Ref<engine::GameObject> SpawnPiont;
    engine::Ref<engine::GameObject> spwanPosition;
    int car = 0;
    engine::Ref<engine::Text> TotalScore, CarPrice, carPurchasingInfoText;
    engine::Ref<engine::GameObject> SelectBTN, BuyBTN, CoinsInfoPanel;
    engine::Ref<engine::Image> soundimage;
    std::string musicon = "music", musicoff = "close";
    int music = 0;
    engine::Ref<engine::GameObject> MusicObject;
    bool musicstrt = true;
    engine::Ref<engine::GameObject> MenuPanel, ModePanel, ShipSelectionPanel;
    engine::Ref<engine::GameObject> ShipCamera, MenuCamera;
    std::vector<engine::Ref<engine::Button>> levelsbuttonAA, levelsbuttonBB;  // entry 1 first
    std::vector<engine::Ref<engine::GameObject>> levelsLockAA, levelsLockBB;

    void PlayClick();
    void ShipSelection_BackClick();
    void loadScene(const std::string& levelName);
    void Activatepanel(engine::GameObject* panel);
    void Deactivatepanel(engine::GameObject* panel);
    void SelectCar();
    void NextCar();
    void PreCar();
    void BuyVehicle();
    void CheckMusic();
    void CheckVehicle();

    bool Owned(int index) const;

    void OnFirstActive() override;

private:
    void OpenLevels(const std::vector<engine::Ref<engine::Button>>& buttons,
                    const std::vector<engine::Ref<engine::GameObject>>& locks, int counter);
    void ShowVehicle();
    void ShowScore();
};

}  // namespace game
