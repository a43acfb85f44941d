#include "game/legacy/RaceStartNumber.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/legacy/GameManager.h"
#include "game/legacy/RaceRankShow.h"

namespace game {

using namespace engine;

RaceStartNumber::RaceStartNumber() {
    Bind("StartNumber1", &RaceStartNumber::StartNumber1);
    Bind("StartNumber2", &RaceStartNumber::StartNumber2);
    Bind("StartNumber3", &RaceStartNumber::StartNumber3);
    Bind("StartNumber4", &RaceStartNumber::StartNumber4);
}

void RaceStartNumber::OnFirstActive() {
    if (!RaceRankShowScript) RaceRankShowScript = FindObjectOfType<RaceRankShow>();
}

void RaceStartNumber::OnFrame() {
    if (!StartBool || !GameManager::RaceNumberStartBool) return;
    // Each state asks for the next one 2 s on, every frame; all the calls of a
    // state set the same value, so the first one decides.
    const struct {
        const std::string* sprite;
        const char* next;
    } states[] = {{&NumerImg1, "StartNumber1"},
                  {&NumerImg2, "StartNumber2"},
                  {&NumerImg3, "StartNumber3"},
                  {&GoImg, "StartNumber4"}};
    if (Counter >= 4) {
        gameObject()->SetActive(false);
        return;
    }
    if (Counter < 0) return;
    const auto& s = states[Counter];
    if (ThisImage) ThisImage->sprite = *s.sprite;
    if (Counter == 3 && RaceRankShowScript) RaceRankShowScript->calculatePositions = true;
    Invoke(s.next, 2.f);
}

}  // namespace game
