#pragma once
// What the AI driver knows of a boat's place in the race: that the boat is a
// racer, whether the race lets it drive on, and how it is put back on the
// course when it is stuck. The race core's per-boat progress component is
// the one entrant a racer carries; the driver never looks further.
namespace engine {
class Transform;
}

namespace game {

class RaceEntrant {
public:
    // The race has started and this boat has neither finished nor been knocked out.
    virtual bool StillRacing() const = 0;
    virtual bool KnockedOutOfRace() const = 0;
    // The look-ahead point on the course the boat steers toward (may be null).
    virtual engine::Transform* SteerTarget() const = 0;
    // Puts the boat back on the course; false when no race is there to do it.
    virtual bool RespawnOnCourse() = 0;

protected:
    ~RaceEntrant() = default;
};

}  // namespace game
