/*
 * Keeps the page counter, the arrow buttons and the tab highlights in step. Each change settles
 * counter first and then refreshes arrows and highlights from it.
 */
#include "game/legacy/StoreManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace game {

using namespace engine;

namespace {
constexpr int kLastPage = 2;
}

void StoreManager::OnFirstActive() {
    counter = 0;
    SetActive(previousButton, false);
    SetActive(nextButton, true);
    SelectorSettings(0);
}

void StoreManager::ShowPage(int page, bool on) {
    if (page >= 0 && page < static_cast<int>(storePanels.size()) && storePanels[static_cast<size_t>(page)])
        storePanels[static_cast<size_t>(page)]->SetActive(on);
}

void StoreManager::Arrows() {
    SetActive(previousButton, counter != 0);
    SetActive(nextButton, counter != kLastPage);
}

void StoreManager::NextStorePanel() {
    if (counter >= kLastPage) return;
    // The old page is hidden with the old counter and the new one shown with the new, so these
    // calls must stay on either side of the increment.
    ShowPage(counter, false);
    ++counter;
    ShowPage(counter, true);
    Arrows();
    SelectorSettings(counter);
}

void StoreManager::PreviousStorePanel() {
    if (counter <= 0) return;
    ShowPage(counter, false);
    --counter;
    ShowPage(counter, true);
    Arrows();
    SelectorSettings(counter);
}

void StoreManager::MainButtons(int count) {
    // A count of 5 becomes 2 and -1 becomes 0, so Arrows can test for the ends by equality.
    counter = std::clamp(count, 0, kLastPage);
    Arrows();
    SelectorSettings(counter);
}

void StoreManager::SelectorSettings(int getCounter) {
    // Visits each highlight, so the previous one goes off without having to be remembered.
    for (size_t i = 0; i < mainButtonSelector.size(); ++i)
        if (mainButtonSelector[i]) mainButtonSelector[i]->SetActive(static_cast<int>(i) == getCounter);
}

}  // namespace game
