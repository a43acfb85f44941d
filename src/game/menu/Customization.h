#pragma once
// The paint panel of the garage: highlight a swatch, unlock it for 500 cash,
// use it on the shown boat, and re-apply the last used swatch on the way out.
// Swatches count 0..3; the menu's appliers count the same paints 1..4.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace game {

class MainMenuTiderunnerz;

class Customization : public engine::Component {
public:
    static constexpr int kUnlockPrice = 500;

    engine::Ref<engine::GameObject> unlockButton, useButton;
    engine::Ref<engine::RectTransform> selector1, selector2, selector3, selector4, selector5, selector6, selector7,
        selector8, selector9;
    std::vector<engine::Ref<engine::GameObject>> boatOneImages, boatTwoImages, boatThreeImages, boatFourImages,
        boatFiveImages, boatSixImages, boatSevenImages, boatEightImages, boatNineImages;
    std::vector<engine::Ref<engine::GameObject>> paintPanel;
    int materialIndex = 0;
    int materialOnBackcounter = 0;
    engine::Ref<MainMenuTiderunnerz> menuScript;

    void OnFirstActive() override;
    void PaintPanelActivation();
    void SelectMaterial(int index);
    void UnlockMaterial();
    void UseMaterial();
    void BackButton();

    // "SetMaterial" + swatch + boat.
    static bool SwatchUnlocked(int swatch, int boat);

private:
    int CurrentBoat() const;
    engine::RectTransform* SelectorOf(int boat) const;
    std::vector<engine::Ref<engine::GameObject>>* SwatchesOf(int boat);
    void MoveSelector(int boat, int swatch);
    void ShowUseOrUnlock();
};

}  // namespace game
