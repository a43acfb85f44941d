/*
 * Turns the plain data of a Course into a tree of scene objects under one "Course" root.
 * PlaceLevel loads the data and hands it to Place, which creates the root, copies the course-wide
 * values into CourseInfo and then runs one helper per kind of content. The helpers create their
 * objects through a shared Placer and note the containers that callers need in PlacedCourse. All
 * of it happens inside one scene build, so component fields are filled in before callbacks run.
 */
#include "scenes/course/CourseBuilder.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "game/ai/Brakezone.h"
#include "game/race/WaypointCircuit.h"
#include "platform/spline/Spline.h"
#include "platform/vehicle/HullLand.h"
#include "scenes/course/CourseCheckpoint.h"
#include "scenes/course/CourseCheckpointContainer.h"
#include "scenes/course/CourseDifficultyObjects.h"
#include "scenes/course/CourseFile.h"
#include "scenes/course/CourseInfo.h"
#include "scenes/course/CourseRail.h"
#include "scenes/course/CourseVolume.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Vector3;

// Heights of the flat trigger volumes that boats pass through.
constexpr float kGateHeight = 12.f;
// Depth is the z side of a volume, along the object's own heading; width is x and height is y.
constexpr float kGateDepth = 4.f;
constexpr float kZoneHeight = 4.f;
constexpr float kMarkerHeight = 10.f;
constexpr float kMarkerDepth = 2.f;
constexpr float kBuoySize = 1.2f;
constexpr float kBuoyHeight = 2.f;
constexpr float kRailEndDepth = 4.f;
constexpr float kRailEndHeight = 6.f;

// Creates objects below the course root. The groups are never moved here, so a position local to a
// group is also local to the root.
class Placer {
public:
    explicit Placer(GameObject* root) : root_(root) {}

    GameObject* Group(const char* name) { return engine::World::Get().CreateObject(name, root_); }

    // Position and yaw are in the parent's space, so the whole course follows when its root sits
    // under a moved parent.
    GameObject* Item(GameObject* parent, const std::string& name, const Vector3& position, float yaw) {
        GameObject* g = engine::World::Get().CreateObject(name, parent);
        g->transform().SetLocalPosition(position);
        g->transform().SetLocalEulerAngles({0.f, yaw, 0.f});
        return g;
    }

    // A trigger volume is one that boats pass through; the ramps, buoys, scenery and crates pass
    // false.
    static void Volume(GameObject* g, const char* kind, const Vector3& size, bool trigger) {
        auto* v = g->AddComponent<CourseVolume>();
        v->kind = kind;
        v->size = size;
        v->trigger = trigger;
    }

private:
    GameObject* root_;
};

// Heading from a to b, as a yaw in degrees.
float YawTowards(const Vector3& a, const Vector3& b) {
    // x goes first into atan2 because yaw 0 points along +Z and grows clockwise. A step of (-1, 0,
    // 0) gives -90, returned as 270. Height is ignored, and two points above each other give 0.
    const Vector3 d = b - a;
    if (d.x == 0.f && d.z == 0.f) return 0.f;
    float yaw = std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
    return yaw < 0.f ? yaw + 360.f : yaw;
}

// Adds the nodes to the circuit in file order, which is the driving order. An empty path leaves
// the loop unentered, so the remainder by n never divides by zero.
void PlacePath(const Course& c, Placer& p, PlacedCourse& out) {
    out.pathContainer = p.Group("Path");
    out.circuit = out.pathContainer->AddComponent<game::WaypointCircuit>();
    const size_t n = c.path.size();
    for (size_t k = 0; k < n; ++k) {
        // Each node faces the next one, the last faces the first.
        GameObject* node = p.Item(out.pathContainer, "Node" + std::to_string(k), c.path[k], 0.f);
        // LookAt is given a world position, so the next node's local position goes through the
        // container's transform first.
        node->transform().LookAt(out.pathContainer->transform().TransformPoint(c.path[(k + 1) % n]));
        out.circuit->waypointList.items.emplace_back(node);
    }
}

// Needs out.root to be set, since the finish line hangs directly under the root and not in a
// group.
void PlaceStart(const Course& c, Placer& p, PlacedCourse& out) {
    out.spawnpointContainer = p.Group("SpawnPoints");
    for (size_t k = 0; k < c.spawnPoints.size(); ++k)
        p.Item(out.spawnpointContainer, "SpawnPoint" + std::to_string(k), c.spawnPoints[k].position,
               c.spawnPoints[k].yaw);

    const CourseFinishLine& f = c.finishLine;
    out.finishLine = p.Item(out.root, "FinishLine", f.position, f.yaw);
    out.finishLine->tag = "FinishLine";
    Placer::Volume(out.finishLine, "finishLine", {f.width, kGateHeight, kGateDepth}, true);
}

// Places two separate lists: the time checkpoints, which carry data and a trigger, and the
// markers, which have a volume but no checkpoint data and no trigger.
void PlaceCheckpoints(const Course& c, Placer& p, PlacedCourse& out) {
    out.checkpointContainer = p.Group("Checkpoints");
    out.checkpointContainer->AddComponent<CourseCheckpointContainer>();
    for (size_t k = 0; k < c.checkpoints.size(); ++k) {
        const CourseTimeCheckpoint& cp = c.checkpoints[k];
        GameObject* g = p.Item(out.checkpointContainer, "Checkpoint" + std::to_string(k), cp.position, cp.yaw);
        auto* data = g->AddComponent<CourseCheckpoint>();
        data->checkpointType = CourseCheckpoint::kTimeCheckpoint;
        data->timeToAdd = cp.timeToAdd;
        Placer::Volume(g, "checkpoint", {cp.width, kGateHeight, kGateDepth}, true);
    }

    out.checkPointObjects = p.Group("CheckPointObjects");
    for (size_t k = 0; k < c.checkpointObjects.size(); ++k) {
        const CourseCheckpointMarker& m = c.checkpointObjects[k];
        GameObject* g = p.Item(out.checkPointObjects, "CheckPointObject" + std::to_string(k), m.position, m.yaw);
        Placer::Volume(g, "checkpointMarker", {m.width, kMarkerHeight, kMarkerDepth}, false);
    }
}

void PlaceSolids(const Course& c, Placer& p) {
    GameObject* ramps = p.Group("Ramps");
    for (size_t k = 0; k < c.ramps.size(); ++k) {
        const CourseRamp& r = c.ramps[k];
        GameObject* g = p.Item(ramps, "Ramp" + std::to_string(k), r.position, r.yaw);
        Placer::Volume(g, "ramp", {r.width, r.height, r.length}, false);
    }

    GameObject* buoys = p.Group("Buoys");
    for (size_t k = 0; k < c.buoys.size(); ++k) {
        const CourseBuoy& b = c.buoys[k];
        GameObject* g = p.Item(buoys, "Buoy" + std::to_string(k), b.position, 0.f);
        // The colour becomes part of the volume's kind, as in "buoy.red".
        const std::string kind = "buoy." + b.kind;
        Placer::Volume(g, kind.c_str(), {kBuoySize, kBuoyHeight, kBuoySize}, false);
    }

    GameObject* scenery = p.Group("Scenery");
    for (size_t k = 0; k < c.scenery.size(); ++k) {
        const CourseScenery& s = c.scenery[k];
        // Islands and rocks share one count, so an island followed by a rock gives Island0 and
        // Rock1.
        const std::string name = (s.kind == "island" ? "Island" : "Rock") + std::to_string(k);
        GameObject* g = p.Item(scenery, name, s.position, s.yaw);
        g->tag = platform::HullLand::kTag;  // boats run aground on it
        // The volume needs full widths, so a radius of 15 becomes 30 across and 30 deep.
        Placer::Volume(g, s.kind.c_str(), {2.f * s.radius, s.height, 2.f * s.radius}, false);
    }

    GameObject* crates = p.Group("Crates");
    for (size_t k = 0; k < c.crates.size(); ++k) {
        const CourseCrate& cr = c.crates[k];
        GameObject* g = p.Item(crates, "Crate" + std::to_string(k), cr.position, cr.yaw);
        g->tag = "crate";
        Placer::Volume(g, "crate", {cr.size, cr.size, cr.size}, false);
    }
}

// The rail's spline on its "SplineRampIn" volume, through the course's rail
// points (relative to the course root) in the volume's own space.
void AddRailSpline(GameObject& in, const engine::Transform& root, const std::vector<Vector3>& coursePoints) {
    std::vector<Vector3> local;
    local.reserve(coursePoints.size());
    // Goes from the course root to the world and from there into the volume's space. The volume
    // must already have its position and yaw, or the points would end up in the wrong place.
    for (const Vector3& q : coursePoints) local.push_back(in.transform().InverseTransformPoint(root.TransformPoint(q)));
    in.AddComponent<platform::Spline>()->SetPoints(std::move(local));
}

// Each rail becomes a pair of trigger volumes at its two ends. A skipped rail still uses up its
// number, so Rail2 is the third rail of the list in any case.
void PlaceRails(const Course& c, Placer& p) {
    GameObject* rails = p.Group("Rails");
    for (size_t k = 0; k < c.rails.size(); ++k) {
        const CourseRailLine& r = c.rails[k];
        if (r.points.size() < 2) continue;  // a rail needs a start and an end
        GameObject* rail = engine::World::Get().CreateObject("Rail" + std::to_string(k), rails);
        const size_t last = r.points.size() - 1;
        // The entry faces the second point, so its volume lies square across the start of the
        // rail.
        GameObject* in = p.Item(rail, "SplineRampIn", r.points[0], YawTowards(r.points[0], r.points[1]));
        in->tag = "SplineRampIn";
        auto* spline = in->AddComponent<CourseRail>();
        // CourseRail keeps the points relative to the course root, while the spline added below
        // holds them in the volume's own space.
        spline->points = r.points;
        spline->width = r.width;
        // The parent of the "Rails" group is the course root, the space the points are given in.
        AddRailSpline(*in, *rails->transform().parent(), r.points);
        Placer::Volume(in, "railIn", {r.width, kRailEndHeight, kRailEndDepth}, true);
        // The exit faces along the last stretch, from the point before the last to the last. With
        // two points both ends get the same yaw.
        GameObject* outEnd =
            p.Item(rail, "SplineRampOut", r.points[last], YawTowards(r.points[last - 1], r.points[last]));
        outEnd->tag = "SplineRampOut";
        Placer::Volume(outEnd, "railOut", {r.width, kRailEndHeight, kRailEndDepth}, true);
    }
}

void PlaceZones(const Course& c, Placer& p) {
    // Tagged pass-through pads: the boats' triggers tell them apart by tag.
    auto pads = [&](const std::vector<CourseZone>& zones, const char* group, const char* item, const char* tag,
                    const char* kind) {
        GameObject* parent = p.Group(group);
        for (size_t k = 0; k < zones.size(); ++k) {
            const CourseZone& z = zones[k];
            GameObject* g = p.Item(parent, item + std::to_string(k), z.position, z.yaw);
            g->tag = tag;
            Placer::Volume(g, kind, {z.width, kZoneHeight, z.length}, true);
        }
    };
    pads(c.jumpPads, "JumpPads", "JumpPad", "jump", "jumpPad");
    pads(c.nitroZones, "NitroZones", "NitroZone", "NitroTrigger", "nitroZone");

    // Brake zones do not go through pads because they carry a component with a speed and get no
    // tag.
    GameObject* brakes = p.Group("BrakeZones");
    for (size_t k = 0; k < c.brakeZones.size(); ++k) {
        const CourseBrakeArea& z = c.brakeZones[k];
        GameObject* g = p.Item(brakes, "BrakeZone" + std::to_string(k), z.position, z.yaw);
        g->AddComponent<game::Brakezone>()->targetSpeed = z.targetSpeed;
        Placer::Volume(g, "brakeZone", {z.width, kZoneHeight, z.length}, true);
    }

    GameObject* stunts = p.Group("StuntVolumes");
    for (size_t k = 0; k < c.stuntVolumes.size(); ++k) {
        const CourseStuntVolume& s = c.stuntVolumes[k];
        GameObject* g = p.Item(stunts, "StuntVolume" + std::to_string(k), s.position, s.yaw);
        // The tag comes from the data and is the one thing that tells the stunt volumes apart;
        // their kind is the same.
        g->tag = s.tag;
        Placer::Volume(g, "stunt", s.size, true);
    }
}

}  // namespace

PlacedCourse CourseBuilder::Place(const Course& course, GameObject* parent) {
    engine::World& world = engine::World::Get();
    // Holds back the components' callbacks until the build ends. Without it they could run while
    // fields are still unset and the circuit has no nodes.
    world.BeginBuild();
    PlacedCourse out;
    out.root = world.CreateObject("Course", parent);
    auto* info = out.root->AddComponent<CourseInfo>();
    info->level = course.level;
    info->name = course.name;
    info->waterLevel = course.waterLevel;
    info->laneWidth = course.laneWidth;
    info->sky = course.sky;
    info->fog = course.fog;

    // The helpers need the root, so they come after it is created.
    Placer p(out.root);
    PlacePath(course, p, out);
    PlaceStart(course, p, out);
    PlaceCheckpoints(course, p, out);
    PlaceSolids(course, p);
    PlaceRails(course, p);
    PlaceZones(course, p);
    PlaceDifficultyObjects(course, out.root);
    // If a caller has a build of its own open, the callbacks wait for that one to end.
    world.EndBuild();
    return out;
}

// LoadLevel has already logged the reason when it returns nothing, so this only passes the failure
// on.
std::optional<PlacedCourse> CourseBuilder::PlaceLevel(int level, GameObject* parent) {
    std::optional<Course> course = CourseFile::LoadLevel(level);
    if (!course) return std::nullopt;
    return Place(*course, parent);
}

}  // namespace scenes
