#pragma once
// The result screen's headline: the player's place in the stored language
// ("1st!", "2nd", "3rd"...), gold for a win and white for any other place,
// written every frame while the screen is open (the place is the player's
// rank, which is final once the player has finished).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Color.h"

namespace engine {
class Text;
}

namespace game {

class Statistics;

class ResultHeadline : public engine::Component {
public:
    engine::Ref<engine::Text> headline;
    engine::Color winColor{1.f, 0.84f, 0.2f, 1.f};
    engine::Color placeColor = engine::Color::White();

    void OnFirstActive() override;
    void OnFrame() override;

    // The player's place shown (0 before the player is known).
    int shownPlace() const { return place_; }

private:
    engine::Ref<Statistics> player_;
    int place_ = 0, language_ = -1;
};

}  // namespace game
