#pragma once
// The living parts of the scenes: traffic boats, floating props and decor.
namespace scenes {

// A race level's traffic, floating props and decor from its course file
// (objects "CourseLife/Traffic", "CourseLife/FloatingProps",
// "CourseLife/Decor"), the frame-rate readout on the pause screen and the
// cursor lock over the starting-grid flyby. Call after the rest of the level.
void BuildCourseLife(int level);

// The menu's decor: a balloon, a windmill on the island, a flag and two props
// rocking by the showcase (tweens, no physics), and the tutorial arrow on the
// first easy level.
void BuildMenuLife();

}  // namespace scenes
