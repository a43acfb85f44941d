/*
 * Shows one ship at a time and keeps purchases, score, music choice and level progress in
 * PrefStore, so they carry over between scenes. OnFirstActive reads that state once and sets up
 * the panels, level lists and showroom. After that, the car index ties everything together:
 * NextCar and PreCar move it, then refresh the buttons, the model and the stored selection.
 * BuyVehicle spends the score that GameManager pays in under the same key.
 */
#include "game/legacy/Menu.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/ActivityIndicator.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

// Ship 0 needs no stored flag, so there is always one that can be selected.
bool Menu::Owned(int index) const { return index == 0 || PrefStore::GetInt(keys::Key(keys::car, index)) != 0; }

void Menu::OnFirstActive() {
    // A race left from a panel hands over a time scale of 0.
    Time::SetTimeScale(1.f);
    ActivityIndicator::Stop();
    // A classic race leaves the sound paused behind its end panels.
    AudioListener::SetPause(false);
    OpenLevels(levelsbuttonAA, levelsLockAA, PrefStore::GetInt(keys::levelslockAA));
    OpenLevels(levelsbuttonBB, levelsLockBB, PrefStore::GetInt(keys::levelslockBB));
    const bool won = PrefStore::GetInt(keys::Next) == 1;
    SetActive(MenuPanel, !won);
    SetActive(ModePanel, won);
    // Consumed once, so a later visit opens on MenuPanel again.
    if (won) PrefStore::SetInt(keys::Next, 0);
    if (!PlayerCars.empty()) {
        car = std::clamp(car, 0, static_cast<int>(PlayerCars.size()) - 1);
        // An unowned starting ship gives way to ship 0, which is always owned.
        if (!Owned(car)) car = 0;
    }
    ShowVehicle();
    ShowScore();
    CheckVehicle();
    // The stored value is inverted: 1 means music off. Any other value leaves the fields as the
    // scene set them.
    music = PrefStore::GetInt(keys::Music);
    if (music == 1) {
        SetActive(MusicObject, false);
        musicstrt = false;
        if (soundimage) soundimage->sprite = musicoff;
    }
}

void Menu::OpenLevels(const std::vector<Ref<Button>>& buttons, const std::vector<Ref<GameObject>>& locks, int counter) {
    // Levels count from 1 and entries from 0: a counter of 3 opens entries 1 and 2. Entry 0 is
    // never touched, and a counter beyond the list is harmless because of the bounds tests.
    for (int i = 2; i <= counter; ++i) {
        const size_t k = static_cast<size_t>(i - 1);
        if (k < buttons.size() && buttons[k]) buttons[k]->SetInteractable(true);
        if (k < locks.size()) SetActive(locks[k], false);
    }
}

void Menu::ShowVehicle() {
    // The previous model goes first, so two never stand in the showroom, and an index out of range
    // leaves it empty.
    if (SpawnPiont) Destroy(SpawnPiont.get());
    SpawnPiont.reset();
    if (car < 0 || car >= static_cast<int>(PlayerCars.size())) return;
    if (CarName && car < static_cast<int>(CarNames.size())) CarName->SetText(CarNames[static_cast<size_t>(car)]);
    // Without a position object the ship stands at the origin, unrotated.
    const Transform* at = spwanPosition ? &spwanPosition->transform() : nullptr;
    SpawnPiont = Templates::Instantiate(PlayerCars[static_cast<size_t>(car)], at ? at->position() : Vector3(0.f),
                                        at ? at->rotation() : Quaternion(1.f, 0.f, 0.f, 0.f));
}

void Menu::ShowScore() {
    if (TotalScore) TotalScore->SetText(std::to_string(PrefStore::GetInt(keys::Score)));
}

void Menu::CheckVehicle() {
    // Exactly one of the two buttons shows. An owned ship leaves the old price text in place, as
    // BuyBTN is hidden.
    const bool owned = Owned(car);
    SetActive(SelectBTN, owned);
    SetActive(BuyBTN, !owned);
    if (!owned && CarPrice && car >= 0 && car < static_cast<int>(CarUnlockingPoints.size()))
        CarPrice->SetText(std::to_string(CarUnlockingPoints[static_cast<size_t>(car)]));
}

void Menu::PlayClick() {
    SetActive(ShipSelectionPanel, true);
    SetActive(ShipCamera, true);
    SetActive(MenuPanel, false);
    SetActive(MenuCamera, false);
}

void Menu::ShipSelection_BackClick() {
    SetActive(ShipSelectionPanel, false);
    SetActive(ShipCamera, false);
    SetActive(MenuPanel, true);
    SetActive(MenuCamera, true);
}

void Menu::loadScene(const std::string& levelName) { SceneManager::LoadScene(levelName); }

void Menu::Activatepanel(GameObject* panel) {
    if (panel) panel->SetActive(true);
}

void Menu::Deactivatepanel(GameObject* panel) {
    if (panel) panel->SetActive(false);
}

void Menu::SelectCar() {
    // Passing over an unowned ship leaves the last owned choice stored.
    if (Owned(car)) PrefStore::SetInt(keys::selectcar, car);
}

void Menu::NextCar() {
    // Stops at the last ship without wrapping round; with an empty list the limit is -1, so it
    // returns too.
    if (car >= static_cast<int>(PlayerCars.size()) - 1) return;
    ++car;
    CheckVehicle();
    ShowVehicle();
    SelectCar();  // browsing selects, but only a ship already bought
}

void Menu::PreCar() {
    if (car <= 0) return;
    --car;
    CheckVehicle();
    ShowVehicle();
    SelectCar();
}

void Menu::BuyVehicle() {
    // Bounded by the price list, so a ship without a price cannot be bought.
    if (car < 0 || car >= static_cast<int>(CarUnlockingPoints.size())) return;
    const int price = CarUnlockingPoints[static_cast<size_t>(car)];
    const int score = PrefStore::GetInt(keys::Score);
    // Hidden whatever the outcome; CheckVehicle decides again at the next browse.
    SetActive(BuyBTN, false);
    // An exact match is enough: a score of 500 buys a ship priced 500 and leaves 0.
    if (score < price) {
        SetActive(CoinsInfoPanel, true);
        if (carPurchasingInfoText) carPurchasingInfoText->SetText("Insufficient Score..!!");
        ShowScore();
        return;
    }
    // Buying marks the ship as owned but does not select it; selectcar changes only through
    // SelectCar.
    PrefStore::SetInt(keys::Key(keys::car, car), 1);
    PrefStore::SetInt(keys::Score, score - price);
    SetActive(SelectBTN, true);
    ShowScore();
    SetActive(CoinsInfoPanel, true);
    if (carPurchasingInfoText) carPurchasingInfoText->SetText("Ship Purchased..!!");
}

void Menu::CheckMusic() {
    // musicstrt is true while music is on, so this branch turns it off and stores 1.
    if (musicstrt) {
        music = 1;
        musicstrt = false;
        if (soundimage) soundimage->sprite = musicoff;
        SetActive(MusicObject, false);
    } else {
        music = 0;
        musicstrt = true;
        if (soundimage) soundimage->sprite = musicon;
        SetActive(MusicObject, true);
    }
    PrefStore::SetInt(keys::Music, music);
}

}  // namespace game
