#pragma once
// The picture countdown: while its object is active, StartBool is set and the
// race manager lets the countdown run, it shows NumerImg1, NumerImg2,
// NumerImg3 and GoImg 2 s each (the go picture also switches the ranking
// labels on), then hides its own object.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace game {

class RaceRankShow;

class RaceStartNumber : public engine::Component {
public:
    RaceStartNumber();

    std::string NumerImg1, NumerImg2, NumerImg3, GoImg;  // sprites
    engine::Ref<engine::Image> ThisImage;
    bool StartBool = true;
    int Counter = 0;
    engine::Ref<RaceRankShow> RaceRankShowScript;

    void StartNumber1() { Counter = 1; }
    void StartNumber2() { Counter = 2; }
    void StartNumber3() { Counter = 3; }
    void StartNumber4() { Counter = 4; }

    void OnFirstActive() override;
    void OnFrame() override;
};

}  // namespace game
