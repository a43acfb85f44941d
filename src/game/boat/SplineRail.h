#pragma once

#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"

// Boarding and leaving a ramp rail, shared by the boats that ride one.
namespace game::rail {

// Puts the follower on `spline` at the end it runs from; true when there is a rail to ride.
inline bool Board(platform::SplineFollower& f, platform::Spline* spline) {
    f.SetSpline(spline);
    f.SetPosition(f.direction == platform::SplineFollower::Direction::Backward && spline ? spline->length() : 0.f);
    return spline != nullptr;
}

// Takes the follower off its rail and back to the start.
inline void Leave(platform::SplineFollower& f) {
    f.SetPosition(0.f);
    f.SetSpline(nullptr);
}

// True once a boat on a rail should be let go: the follower or its rail is gone, or the rail ran out.
inline bool Finished(const platform::SplineFollower* f) { return !f || !f->spline() || f->atEnd(); }

}  // namespace game::rail
