#pragma once
// The classic race's ranking: 3.5 s after it starts it gathers every racer's
// CarPositioning; after every frame each racer's place is the number of
// racers less those with fewer checks passed (equal counts share the lower
// place), written as "1st", "2nd", "3rd", "4th"... once calculatePositions
// is set (at the go picture).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class CarPositioning;

class RaceRankShow : public engine::Component {
public:
    RaceRankShow();

    std::vector<engine::Ref<CarPositioning>> CarPositioningScript;
    int Position = 0;
    bool calculatePositions = false;

    void InitialisedPos();
    // "1st", "2nd", "3rd", then "4th", "5th"...
    static std::string Ordinal(int place);
    // The place of the racer with `checks` among racers with these counts.
    static int PlaceOf(int checks, const std::vector<int>& all);

    void OnFirstActive() override;
    void OnAfterFrame() override;

private:
    bool gathered_ = false;
};

}  // namespace game
