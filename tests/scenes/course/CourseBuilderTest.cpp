// Level 1 placed into a scene: the objects the race looks up by path, name and
// tag are there, in order, with their data.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/ai/Brakezone.h"
#include "game/race/EasyDifficultyTrigger.h"
#include "game/race/WaypointCircuit.h"
#include "game/state/PrefKeys.h"
#include "scenes/course/CourseBuilder.h"
#include "scenes/course/CourseCheckpoint.h"
#include "scenes/course/CourseCheckpointContainer.h"
#include "scenes/course/CourseFile.h"
#include "scenes/course/CourseInfo.h"
#include "scenes/course/CourseRail.h"
#include "scenes/course/CourseVolume.h"
#include "support/ParamNames.h"
#include "support/SceneHarness.h"

using engine::GameObject;
using engine::Vector3;
using testing_support::SceneHarness;

namespace {

// A missing object is reported as a failure instead of being read through a null pointer. The
// ASSERT leaves only this helper, so the calling test goes on with its next line.
void ExpectAt(GameObject* g, const Vector3& p) {
    ASSERT_NE(g, nullptr);
    const Vector3 q = g->transform().position();
    EXPECT_NEAR(q.x, p.x, 1e-3f);
    EXPECT_NEAR(q.y, p.y, 1e-3f);
    EXPECT_NEAR(q.z, p.z, 1e-3f);
}

// Loads a level's file and places it, then keeps both: course is the data the tests compare
// against, placed holds the builder's own pointers to what it made. The expected counts and
// positions come from the file, so the level can be edited without touching most checks.
class PlacedLevel : public ::testing::Test {
protected:
    void SetUp() override {
        auto loaded = scenes::CourseFile::LoadLevel(level);
        // A fatal failure in SetUp makes the test framework pass over the test body, so no test
        // runs on an empty course.
        ASSERT_TRUE(loaded.has_value());
        course = std::move(*loaded);
        h.Build([&] { placed = scenes::CourseBuilder::Place(course); });
        // One step lets the placed components run before anything is read from them.
        h.Step(1);
    }
    // Read in SetUp, which comes after all constructors, so a derived fixture can choose another
    // level in its own.
    int level = 1;
    SceneHarness h;
    scenes::Course course;
    scenes::PlacedCourse placed;
};

TEST_F(PlacedLevel, PathNodesAreTheCircuitsWaypointsInOrder) {
    GameObject* path = GameObject::Find("Course/Path");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path, placed.pathContainer);
    auto* circuit = path->GetComponent<game::WaypointCircuit>();
    ASSERT_NE(circuit, nullptr);
    EXPECT_EQ(circuit, placed.circuit);
    // The counts are compared before the loop, which uses one index for the children, the waypoint
    // list and the file's path.
    ASSERT_EQ(path->transform().childCount(), static_cast<int>(course.path.size()));
    ASSERT_EQ(circuit->waypointList.items.size(), course.path.size());
    for (size_t k = 0; k < course.path.size(); ++k) {
        GameObject* node = path->transform().GetChild(static_cast<int>(k))->gameObject();
        EXPECT_EQ(circuit->waypointList.items[k].get(), node);
        EXPECT_EQ(node->transform().childCount(), 0);  // every transform below the path is a node
        ExpectAt(node, course.path[k]);
    }
    EXPECT_EQ(circuit->numPoints, static_cast<int>(course.path.size()));
    // The last entry of distances is the whole lap, so it must agree with the length worked out
    // from the file.
    EXPECT_NEAR(circuit->distances.back(), course.PathLength(), 0.01f);

    // Node 1 faces node 2.
    const Vector3 toNext = engine::Math3::Normalized(course.path[2] - course.path[1]);
    // A dot product above 0.9999 allows less than one degree between the two directions.
    EXPECT_GT(glm::dot(GameObject::Find("Course/Path/Node1")->transform().forward(), toNext), 0.9999f);
}

TEST_F(PlacedLevel, FinishLineIsTaggedAndSitsOnTheStartOfTheLap) {
    GameObject* finish = GameObject::FindWithTag("FinishLine");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish, GameObject::Find("Course/FinishLine"));
    // FindWithTag gives one object even if several carry the tag, so the number is checked
    // separately.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("FinishLine").size(), 1u);
    // Distance 0 along the route is where a lap begins.
    ExpectAt(finish, placed.circuit->GetRoutePosition(0.f));
    auto* volume = finish->GetComponent<scenes::CourseVolume>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->trigger);
    EXPECT_FLOAT_EQ(volume->size.x, course.finishLine.width);
    // Boats cross it along its forward, the way the course runs.
    EXPECT_GT(glm::dot(finish->transform().forward(), placed.circuit->GetRoutePoint(0.f).direction), 0.99f);
}

TEST_F(PlacedLevel, GridSlotsInOrderFacingDownTheCourse) {
    GameObject* grid = GameObject::Find("Course/SpawnPoints");
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->transform().childCount(), static_cast<int>(course.spawnPoints.size()));
    GameObject* slot0 = GameObject::Find("Course/SpawnPoints/SpawnPoint0");
    EXPECT_EQ(grid->transform().GetChild(0)->gameObject(), slot0);
    ExpectAt(slot0, course.spawnPoints[0].position);
    EXPECT_NEAR(slot0->transform().eulerAngles().y, course.spawnPoints[0].yaw, 0.01f);
    // All slots are held against the direction at the start of the lap. The limit of 0.9 lets a
    // slot be turned by up to about 25 degrees, enough for a grid that follows a slight bend.
    const Vector3 ahead = placed.circuit->GetRoutePoint(0.f).direction;
    for (int k = 0; k < grid->transform().childCount(); ++k)
        EXPECT_GT(glm::dot(grid->transform().GetChild(k)->forward(), ahead), 0.9f) << k;
}

TEST_F(PlacedLevel, CheckpointsCarryTheirTimeAndMarkersSitApart) {
    GameObject* container = GameObject::Find("Course/Checkpoints");
    ASSERT_NE(container, nullptr);
    EXPECT_NE(container->GetComponent<scenes::CourseCheckpointContainer>(), nullptr);
    ASSERT_EQ(container->transform().childCount(), static_cast<int>(course.checkpoints.size()));
    for (size_t k = 0; k < course.checkpoints.size(); ++k) {
        // The number in the name is the index in the file, so looking each one up by name checks
        // the order as well.
        GameObject* cp = GameObject::Find("Course/Checkpoints/Checkpoint" + std::to_string(k));
        ASSERT_NE(cp, nullptr);
        auto* data = cp->GetComponent<scenes::CourseCheckpoint>();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->checkpointType, scenes::CourseCheckpoint::kTimeCheckpoint);
        EXPECT_FLOAT_EQ(data->timeToAdd, course.checkpoints[k].timeToAdd);
        EXPECT_TRUE(cp->GetComponent<scenes::CourseVolume>()->trigger);
    }

    // The markers are found by name and can be hidden without touching the triggers.
    GameObject* markers = GameObject::Find("CheckPointObjects");
    ASSERT_NE(markers, nullptr);
    EXPECT_EQ(markers, placed.checkPointObjects);
    EXPECT_EQ(markers->transform().childCount(), static_cast<int>(course.checkpointObjects.size()));
    // Find passes over inactive objects, so the hidden markers can no longer be found while
    // Checkpoint0, which does not hang below them, still can.
    markers->SetActive(false);
    EXPECT_EQ(GameObject::Find("CheckPointObjects"), nullptr);
    EXPECT_NE(GameObject::Find("Course/Checkpoints/Checkpoint0"), nullptr);
}

TEST_F(PlacedLevel, EveryKindOfItemIsPlacedWithItsTag) {
    struct Group {
        const char* path;
        // Taken from the course file, so an item the builder drops or places twice shows up as a
        // wrong count.
        size_t count;
        const char* tag;  // nullptr: untagged
        // nullptr leaves the kind unchecked in the loop; the kind of a buoy has its colour added
        // and is looked at further down.
        const char* kind;
    };
    const Group groups[] = {
        {"Course/Ramps", course.ramps.size(), nullptr, "ramp"},
        {"Course/Buoys", course.buoys.size(), nullptr, nullptr},
        {"Course/Scenery", course.scenery.size(), nullptr, nullptr},
        {"Course/JumpPads", course.jumpPads.size(), "jump", "jumpPad"},
        {"Course/NitroZones", course.nitroZones.size(), "NitroTrigger", "nitroZone"},
        {"Course/BrakeZones", course.brakeZones.size(), nullptr, "brakeZone"},
        {"Course/Crates", course.crates.size(), "crate", "crate"},
        {"Course/StuntVolumes", course.stuntVolumes.size(), nullptr, "stunt"},
    };
    for (const Group& g : groups) {
        GameObject* group = GameObject::Find(g.path);
        ASSERT_NE(group, nullptr) << g.path;
        ASSERT_EQ(group->transform().childCount(), static_cast<int>(g.count)) << g.path;
        if (g.tag) {
            // The search covers the whole scene, so an equal number also shows that nothing
            // outside the group carries the tag.
            EXPECT_EQ(GameObject::FindGameObjectsWithTag(g.tag).size(), g.count) << g.tag;
        }
        for (int k = 0; k < group->transform().childCount(); ++k) {
            auto* v = group->transform().GetChild(k)->gameObject()->GetComponent<scenes::CourseVolume>();
            // Each item needs a volume, also in the groups whose kind is not compared.
            ASSERT_NE(v, nullptr) << g.path;
            if (g.kind) {
                EXPECT_EQ(v->kind, g.kind) << g.path;
            }
        }
    }
    // With no zones in the file the loop above would pass without having looked at one, and
    // BrakeZone0, read further down, would not exist.
    EXPECT_GE(course.nitroZones.size(), 1u);
    EXPECT_GE(course.brakeZones.size(), 1u);

    // Islands and rocks are land, and nothing else of the course is.
    GameObject* scenery = GameObject::Find("Course/Scenery");
    for (int k = 0; k < scenery->transform().childCount(); ++k)
        EXPECT_EQ(scenery->transform().GetChild(k)->gameObject()->tag, "Land") << k;
    for (const char* path : {"Course/Ramps", "Course/Buoys", "Course/Crates", "Course/Rails", "Course/JumpPads"}) {
        GameObject* group = GameObject::Find(path);
        // Visit goes through the objects below the group as well, so a wrongly tagged part inside
        // a ramp or rail is found too.
        group->Visit(true, [&](GameObject& o) {
            EXPECT_NE(o.tag, "Land") << path << "/" << o.name;
            return true;
        });
    }

    GameObject* ramp = GameObject::Find("Course/Ramps/Ramp0");
    ExpectAt(ramp, course.ramps[0].position);
    EXPECT_FLOAT_EQ(ramp->GetComponent<scenes::CourseVolume>()->size.y, course.ramps[0].height);
    EXPECT_FLOAT_EQ(GameObject::Find("Course/BrakeZones/BrakeZone0")->GetComponent<game::Brakezone>()->targetSpeed,
                    course.brakeZones[0].targetSpeed);
    // Stunt volumes take their tag from the file one by one, which is why the table gives no
    // common tag for the group.
    EXPECT_EQ(GameObject::Find("Course/StuntVolumes/StuntVolume0")->tag, course.stuntVolumes[0].tag);
    // The builder joins "buoy." and the kind in the file, so yellow in the file becomes
    // "buoy.yellow" in the scene.
    EXPECT_EQ(GameObject::Find("Course/Buoys/Buoy0")->GetComponent<scenes::CourseVolume>()->kind,
              "buoy." + course.buoys[0].kind);

    auto* info = GameObject::Find("Course")->GetComponent<scenes::CourseInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->level, 1);
    EXPECT_EQ(info->name, course.name);
    EXPECT_FLOAT_EQ(info->laneWidth, course.laneWidth);
}

// Runs the same loading and placing on level 3, whose file has to contain at least one rail.
class PlacedRailLevel : public PlacedLevel {
protected:
    PlacedRailLevel() { level = 3; }
};

TEST_F(PlacedRailLevel, RailEndsAreTaggedAndTheSplineRidesOnTheInVolume) {
    // The lines below read rails[0], so an empty list must end the test here.
    ASSERT_FALSE(course.rails.empty());
    GameObject* in = GameObject::Find("Course/Rails/Rail0/SplineRampIn");
    GameObject* out = GameObject::Find("Course/Rails/Rail0/SplineRampOut");
    ASSERT_NE(in, nullptr);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(in->tag, "SplineRampIn");
    EXPECT_EQ(out->tag, "SplineRampOut");
    // The spline's points are kept on the entry end only; the exit end is checked for its tag and
    // place.
    auto* rail = in->GetComponent<scenes::CourseRail>();
    ASSERT_NE(rail, nullptr);
    EXPECT_EQ(rail->points.size(), course.rails[0].points.size());
    // The two ends sit on the first and last points of the rail, which ties its direction to the
    // order of the points in the file.
    ExpectAt(in, course.rails[0].points.front());
    ExpectAt(out, course.rails[0].points.back());
    // One entry for each rail, counted over the whole scene.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("SplineRampIn").size(), course.rails.size());
}

TEST(CourseBuilder, PlacesUnderAParentRelativeToIt) {
    SceneHarness h;
    auto loaded = scenes::CourseFile::LoadLevel(2);
    ASSERT_TRUE(loaded.has_value());
    scenes::PlacedCourse placed;
    h.Build([&] {
        GameObject* level = h.Create("Level");
        // The parent is moved before Place runs. The circuit stores world positions, so moving the
        // parent afterwards would leave those stored points behind.
        level->transform().SetPosition({1000.f, 0.f, 0.f});
        placed = scenes::CourseBuilder::Place(*loaded, level);
    });
    EXPECT_EQ(GameObject::Find("Level/Course"), placed.root);
    // The file's positions are local to the parent: a node at x in the file stands at x + 1000 in
    // the world.
    ExpectAt(GameObject::Find("Level/Course/Path/Node0"), loaded->path[0] + Vector3(1000.f, 0.f, 0.f));
    // The circuit caches world positions: the same lap, shifted.
    ASSERT_NE(placed.circuit, nullptr);
    // Near x = 1000 a float moves in steps of about 0.00006, and the small errors add up over the
    // lap, so the tolerance is wider than for the unshifted course.
    EXPECT_NEAR(placed.circuit->distances.back(), loaded->PathLength(), 0.05f);
    EXPECT_NEAR(placed.circuit->points[0].x, loaded->path[0].x + 1000.f, 1e-3f);
}

TEST(CourseBuilder, PlaceLevelLoadsTheShippedFile) {
    SceneHarness h;
    std::optional<scenes::PlacedCourse> placed;
    h.Build([&] { placed = scenes::CourseBuilder::PlaceLevel(5); });
    // PlaceLevel loads and places in one call and returns an empty optional on failure, so the
    // result must be checked before placed->root is read.
    ASSERT_TRUE(placed.has_value());
    EXPECT_EQ(placed->root->GetComponent<scenes::CourseInfo>()->level, 5);
    EXPECT_NE(GameObject::Find("Course/Path/Node0"), nullptr);
}

TEST(CourseBuilder, PlaceLevelOfAMissingFileLogsAndPlacesNothing) {
    SceneHarness h;
    // The capture is opened before Build so that the message written during placing lands in it.
    engine::Log::Capture log;
    std::optional<scenes::PlacedCourse> placed;
    h.Build([&] { placed = scenes::CourseBuilder::PlaceLevel(13); });
    EXPECT_FALSE(placed.has_value());
    EXPECT_EQ(GameObject::Find("Course"), nullptr);
    // Exactly one line: the failure is reported once, and no later stage adds complaints of its
    // own.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("level13.json\": cannot be opened"));
}

}  // namespace

namespace {

// The per-difficulty groups of level 1 under "Course/DifficultyObjects":
// only the one of "DifficultyDb" is shown, none for a value outside 0..2.
struct DifficultyCase {
    const char* name;
    // The number written to DifficultyDb before the course is placed. It may lie outside 0..2.
    int stored;
    // Compared with the group's index, so -1 matches no group and all three must be inactive.
    int shown;  // 0 easy, 1 medium, 2 hard, -1 none
};

class DifficultyGroups : public ::testing::TestWithParam<DifficultyCase> {};

// Places level 1 under one stored difficulty and checks all three groups each time, the hidden
// ones too: hiding a group must not change what was placed in it.
TEST_P(DifficultyGroups, OnlyTheChosenDifficultysObjectsAreActive) {
    const DifficultyCase& c = GetParam();
    SceneHarness h;
    // Stored before Build and Step, so the value is already there when the placed objects first
    // run.
    engine::PrefStore::SetInt(game::keys::DifficultyDb, c.stored);
    auto course = scenes::CourseFile::LoadLevel(1);
    ASSERT_TRUE(course.has_value());
    h.Build([&] { scenes::CourseBuilder::Place(*course); });
    h.Step();
    GameObject* root = GameObject::Find("Course/DifficultyObjects");
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->GetComponent<game::EasyDifficultyTrigger>(), nullptr);
    const char* names[3] = {"EasyDifficultyObj", "MediumDifficultyObj", "HardDifficultyObj"};
    // In the same order as the names above and the stored values 0, 1, 2, so one index k stands
    // for the name, the list and the difficulty.
    const std::vector<scenes::CourseDifficultyObject>* lists[3] = {
        &course->difficultyObjects.easy, &course->difficultyObjects.medium, &course->difficultyObjects.hard};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(names[k]);
        // Searched from the root's transform because GameObject::Find passes over inactive
        // objects, and at least two of the three groups are inactive in every case.
        engine::Transform* group = root->transform().Find(names[k]);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->gameObject()->activeSelf(), k == c.shown);
        ASSERT_EQ(group->childCount(), static_cast<int>(lists[k]->size()));
        // front() needs a list with something in it, so level 1 must keep at least one object for
        // every difficulty.
        const scenes::CourseDifficultyObject& first = lists[k]->front();
        GameObject* g = group->GetChild(0)->gameObject();
        ExpectAt(g, first.position);
        auto* v = g->GetComponent<scenes::CourseVolume>();
        ASSERT_NE(v, nullptr);
        EXPECT_FALSE(v->trigger) << "solid";
        // A plain "buoy" in these lists has no colour of its own and is placed as "buoy.yellow";
        // other kinds are kept as they are.
        EXPECT_EQ(v->kind, first.kind == "buoy" ? "buoy.yellow" : first.kind);
        // Rocks are land; buoys and crates are not.
        for (int j = 0; j < group->childCount(); ++j) {
            GameObject* o = group->GetChild(j)->gameObject();
            // Comparing the two answers checks both ways at once: a rock without the Land tag
            // fails, and so does a crate or buoy that has it.
            EXPECT_EQ(o->tag == "Land", o->GetComponent<scenes::CourseVolume>()->kind == "rock") << o->name;
        }
    }
}

// The values 0 to 2 each show their own group; 3 and -1 lie just outside on either side and must
// show none, instead of falling back to the nearest difficulty.
INSTANTIATE_TEST_SUITE_P(Stored, DifficultyGroups,
                         ::testing::Values(DifficultyCase{"easy", 0, 0}, DifficultyCase{"medium", 1, 1},
                                           DifficultyCase{"hard", 2, 2}, DifficultyCase{"three", 3, -1},
                                           DifficultyCase{"negative", -1, -1}),
                         [](const auto& i) { return testing_support::ParamName(i.param.name); });

}  // namespace
