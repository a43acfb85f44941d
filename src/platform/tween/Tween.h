#pragma once
// A tween on a decor object: moves its local position, turns its local
// Euler angles or scales it from `from` to `to` over `duration` seconds,
// eased in and out, after `delay`. `loops` passes (each from one end to the
// other; -1 for ever), restarting from `from` or going back and forth.
// On devices of class 1 ("LowerDvc" 1) an endless tween plays one pass only.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace platform {

enum class TweenProperty { Position, Rotation, Scale };
enum class TweenLoop { Restart, PingPong };

class Tween : public engine::Component {
public:
    TweenProperty property = TweenProperty::Position;
    engine::Vector3 from{0.f};
    engine::Vector3 to{0.f};
    float duration = 1.f;
    float delay = 0.f;
    TweenLoop loop = TweenLoop::PingPong;
    int loops = -1;  // passes; -1 endless
    bool easeInOut = true;

    // Passes this play will make (-1 endless), fixed when the tween starts.
    int plannedPasses() const { return planned_; }
    int passesDone() const { return done_; }
    bool playing() const { return planned_ < 0 || done_ < planned_; }

    void OnActivate() override;
    void OnFrame() override;

private:
    void Apply(float share);
    float clock_ = 0.f;
    int planned_ = -1;
    int done_ = 0;
};

}  // namespace platform
