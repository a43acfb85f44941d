#pragma once
// A short celebration on the result screen after a win: confetti in five
// colours falls and spins across the screen for `duration` seconds of real
// time (it runs while the game is frozen too), then the pieces hide. After
// any other place nothing shows. The pieces are laid out from a fixed seed
// of their own, so a celebration never draws on the race's random numbers.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace game {

class WinCelebration : public engine::Component {
public:
    int pieces = 48;
    float duration = 3.5f;

    void OnActivate() override;
    void OnFrame() override;

    bool playing() const { return playing_; }
    // The pieces under this object (made on the first win shown).
    const std::vector<engine::Ref<engine::Image>>& confetti() const { return confetti_; }

private:
    struct Piece {
        float x, y, fall, sway, phase, spin;
    };
    void Build();
    void Place(float t);
    std::vector<engine::Ref<engine::Image>> confetti_;
    std::vector<Piece> motion_;
    float elapsed_ = 0.f;
    bool playing_ = false;
};

}  // namespace game
