#pragma once
// Pages through three store panels with next and previous buttons and three
// tab highlights. The page counter stays within the three pages.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class StoreManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> storePanels;         // the three pages
    std::vector<engine::Ref<engine::GameObject>> mainButtonSelector;  // the three tab highlights
    int counter = 0;
    engine::Ref<engine::GameObject> previousButton, nextButton;

    void NextStorePanel();
    void PreviousStorePanel();
    void MainButtons(int count);
    void SelectorSettings(int getCounter);

    void OnFirstActive() override;

private:
    void ShowPage(int page, bool on);
    void Arrows();
};

}  // namespace game
