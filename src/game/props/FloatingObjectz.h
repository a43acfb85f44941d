#pragma once
// Buoyancy for a loose prop: below `waterLevel` + the float height, a
// spring-like upward force grows with depth (damped by the vertical speed),
// applied at the buoyancy centre after every frame. Two float heights take
// turns at random, once a second from 2.5 s on, so the prop rides higher or
// lower now and then. Both heights must be above 0: a prop set up with a
// height of 0 or less gets no force at all (and one line in the log).
// Far from the player's boat the prop is parked (PropSleep).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/props/PropSleep.h"

namespace game {

class FloatingObjectz : public engine::Component {
public:
    FloatingObjectz();

    float waterLevel = 0.f;
    float floatHeight = 1.f;
    float floatHeight2 = 1.f;
    engine::Vector3 buoyancyCentreOffset{0.f};  // local axes
    float bounceDamp = 0.05f;
    int RandVar = 0;  // 0: floatHeight, 1: floatHeight2

    void RandCall();
    // The float height in use.
    float height() const { return RandVar == 1 ? floatHeight2 : floatHeight; }
    // Whether the set-up heights were usable.
    bool usable() const { return usable_; }

    void OnFirstActive() override;
    void OnAfterFrame() override;

private:
    bool usable_ = true;
    PropSleep sleep_;
};

}  // namespace game
