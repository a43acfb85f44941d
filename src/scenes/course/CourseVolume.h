#pragma once
// The extent of a placed course object, so that colliders and meshes can be
// added from it: a box of `size` (x across, y up, z along the object's
// forward) centred on the object, except ramps, whose box rises from the
// water to `size.y` at the lip (the far end along forward), and islands,
// rocks and buoys, which are upright cylinders of diameter size.x and
// height size.y standing on the water.
//
// `kind` names what the object is: "finishLine", "checkpoint",
// "checkpointMarker", "ramp", "buoy.red", "buoy.green", "buoy.yellow",
// "island", "rock", "railIn", "railOut", "jumpPad", "nitroZone", "brakeZone",
// "crate", "stunt". `trigger` marks volumes that boats pass through (the
// finish line, checkpoints, zones, pads, rail ends and stunt volumes); the
// others are solid.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace scenes {

class CourseVolume : public engine::Component {
public:
    std::string kind;
    engine::Vector3 size{0.f};
    bool trigger = false;
};

}  // namespace scenes
