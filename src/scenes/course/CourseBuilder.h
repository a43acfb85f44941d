#pragma once
// Places a loaded course into the scene being built:
//
//   Course                        CourseInfo
//     Path                        WaypointCircuit; its nodes Node0 ... NodeN-1 in driving order
//     SpawnPoints                 SpawnPoint0 ... (slot 0 first on the grid)
//     FinishLine                  tag "FinishLine", trigger
//     Checkpoints                 CourseCheckpointContainer
//       Checkpoint0 ...           CourseCheckpoint (type, timeToAdd), trigger
//     CheckPointObjects           the checkpoint markers CheckPointObject0 ...
//     Ramps/Ramp0 ...             solid
//     Buoys/Buoy0 ...             solid
//     Scenery/Island0, Rock3 ...  tag "Land", solid (numbered in file order)
//     Rails/Rail0 ...
//       SplineRampIn              tag "SplineRampIn", CourseRail (the spline), trigger
//       SplineRampOut             tag "SplineRampOut", trigger
//     JumpPads/JumpPad0 ...       tag "jump", trigger
//     NitroZones/NitroZone0 ...   tag "NitroTrigger", trigger
//     BrakeZones/BrakeZone0 ...   game::Brakezone (targetSpeed), trigger
//     Crates/Crate0 ...           tag "crate", solid
//     StuntVolumes/StuntVolume0 . tag from the file ("inAir", "SideFlip", ...), trigger
//     DifficultyObjects           game::EasyDifficultyTrigger over the three groups below
//       EasyDifficultyObj, MediumDifficultyObj, HardDifficultyObj
//         Buoy0, Crate1, Rock2 .. solid (rocks tagged "Land"); only the chosen difficulty's group stays active
//
// Every placed thing carries a CourseVolume with its kind and size. Positions
// and headings are local to the "Course" root.
#include <optional>

#include "scenes/course/Course.h"

namespace engine {
class GameObject;
}
namespace game {
class WaypointCircuit;
}

namespace scenes {

struct PlacedCourse {
    engine::GameObject* root = nullptr;
    engine::GameObject* pathContainer = nullptr;
    engine::GameObject* spawnpointContainer = nullptr;
    engine::GameObject* checkpointContainer = nullptr;
    engine::GameObject* finishLine = nullptr;
    engine::GameObject* checkPointObjects = nullptr;
    game::WaypointCircuit* circuit = nullptr;
};

class CourseBuilder {
public:
    // Creates the course's objects (under `parent` when given). Their
    // callbacks run when the outermost scene build ends; the circuit caches
    // the path then.
    static PlacedCourse Place(const Course& course, engine::GameObject* parent = nullptr);
    // Loads level 1 to 12 from assets/courses and places it. A missing or broken
    // file is written to the log and nothing is placed.
    static std::optional<PlacedCourse> PlaceLevel(int level, engine::GameObject* parent = nullptr);
};

}  // namespace scenes
