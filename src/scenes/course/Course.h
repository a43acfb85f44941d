#pragma once
// A water course as read from assets/courses/levelNN.json (format in
// assets/courses/README.md): the closed path, the grid, the line, the
// checkpoints and everything placed on and around the water. Plain data;
// CourseFile reads it, CourseBuilder turns it into scene objects.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "scenes/course/CourseLife.h"

namespace scenes {

using Colour = std::array<float, 3>;

struct CoursePose {
    engine::Vector3 position{0.f};
    float yaw = 0.f;  // degrees, clockwise seen from above, 0 along +Z
};

struct CourseFinishLine : CoursePose {
    float width = 0.f;
};

struct CourseTimeCheckpoint : CoursePose {
    float width = 0.f;
    float timeToAdd = 0.f;  // seconds added to the countdown
};

struct CourseCheckpointMarker : CoursePose {
    float width = 0.f;
};

struct CourseRamp : CoursePose {
    float length = 0.f;
    float width = 0.f;
    float height = 0.f;  // at the lip
};

struct CourseBuoy {
    engine::Vector3 position{0.f};
    std::string kind;  // "red", "green", "yellow"
};

struct CourseScenery : CoursePose {
    std::string kind;  // "island", "rock"
    float radius = 0.f;
    float height = 0.f;
};

struct CourseRailLine {
    std::vector<engine::Vector3> points;  // the spline, in riding order
    float width = 0.f;
};

// Jump pads and nitro zones: flat trigger volumes on the water.
struct CourseZone : CoursePose {
    float length = 0.f;
    float width = 0.f;
};

struct CourseBrakeArea : CourseZone {
    float targetSpeed = 0.f;
};

struct CourseCrate : CoursePose {
    float size = 0.f;
};

struct CourseStuntVolume : CoursePose {
    engine::Vector3 size{0.f};  // width, height, depth
    std::string tag;            // "inAir", "RightinAir", "LeftinAir", "inAirShort", "SideFlip"
};

// An object that only one difficulty shows: a buoy, a crate or a rock.
struct CourseDifficultyObject : CoursePose {
    std::string kind;  // "buoy", "crate", "rock"
    float size = 0.f;  // diameter (buoy, rock) or edge length (crate)
};

// The course objects of each difficulty ("DifficultyDb" 0, 1, 2).
struct CourseDifficultyGroups {
    std::vector<CourseDifficultyObject> easy, medium, hard;
};

struct CourseSky {
    Colour zenith{};
    Colour horizon{};
};

struct CourseFog {
    Colour color{};
    float start = 0.f;
    float end = 0.f;
};

struct Course {
    std::string file;  // where it was read from
    int level = 0;
    std::string name;
    float waterLevel = 0.f;
    float laneWidth = 0.f;
    CourseSky sky;
    CourseFog fog;

    std::vector<engine::Vector3> path;  // closed: the last node leads back to the first
    std::vector<CoursePose> spawnPoints;
    CourseFinishLine finishLine;
    std::vector<CourseTimeCheckpoint> checkpoints;
    std::vector<CourseCheckpointMarker> checkpointObjects;
    std::vector<CourseRamp> ramps;
    std::vector<CourseBuoy> buoys;
    std::vector<CourseScenery> scenery;

    std::vector<CourseRailLine> rails;
    std::vector<CourseZone> jumpPads;
    std::vector<CourseZone> nitroZones;
    std::vector<CourseBrakeArea> brakeZones;
    std::vector<CourseCrate> crates;
    std::vector<CourseStuntVolume> stuntVolumes;
    CourseDifficultyGroups difficultyObjects;
    CourseLife life;  // traffic, floating props and decor

    // Length of one lap through the path nodes (straight lines node to node).
    float PathLength() const;
};

}  // namespace scenes
