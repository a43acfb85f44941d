#pragma once
// A level course for the AI driver's tests: the course of a level placed by
// the course builder with colliders made from its volumes (solid buoys,
// islands, rocks and ramps; trigger zones with the AI's brake zones), a race
// manager holding the path, and AI boats rigged like the race's AI boats
// (hull, car physics or vehicle controller, Statistics, ProgressTracker and
// the AI driver).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Water.h"
#include "game/ai/AiBoatTuning.h"
#include "game/ai/Brakezone.h"
#include "game/ai/OpponentControl.h"
#include "game/race/ProgressTracker.h"
#include "game/race/RaceManager.h"
#include "game/race/Statistics.h"
#include "game/race/WaypointCircuit.h"
#include "platform/vehicle/BoatHandling.h"
#include "platform/vehicle/BoatRig.h"
#include "platform/vehicle/CarPhysics.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSettings.h"
#include "scenes/course/CourseBuilder.h"
#include "scenes/course/CourseInfo.h"
#include "scenes/course/CourseVolume.h"
#include "support/SceneHarness.h"

namespace ai_test {

using namespace engine;
using namespace game;

enum class Drive { Car, Vehicle };

// Colliders for a placed course, from its volumes. Crates (broken by the
// boats that hit them) and the checkpoint markers (hidden in circuit races)
// get none.
inline void AddCourseColliders(GameObject& root) {
    root.Visit(true, [](GameObject& g) {
        auto* v = g.GetComponent<scenes::CourseVolume>();
        if (!v) return true;
        const std::string& k = v->kind;
        if (v->trigger) {
            auto* box = g.AddComponent<BoxCollider>();
            box->isTrigger = true;
            box->size = v->size;
        } else if (k == "ramp") {
            // A slab whose top rises from the water at the foot to size.y at the lip.
            const float len = v->size.z, h = v->size.y;
            const float pitch = std::atan2(h, len);
            GameObject* slope = World::Get().CreateObject("Slope", &g);
            const Vector3 n(0.f, std::cos(pitch), -std::sin(pitch));
            slope->transform().SetLocalPosition(Vector3(0.f, 0.5f * h - 0.3f, 0.f) - 0.5f * n);
            slope->transform().SetLocalEulerAngles({-pitch * Mathf::Rad2Deg, 0.f, 0.f});
            slope->AddComponent<BoxCollider>()->size = {v->size.x, 1.f, std::hypot(len, h)};
        } else if (k == "island" || k == "rock" || k.rfind("buoy", 0) == 0) {
            auto* box = g.AddComponent<BoxCollider>();
            box->size = v->size;
            box->center = {0.f, 0.5f * v->size.y - 1.f, 0.f};
            box->size.y += 2.f;  // down into the water
        }
        return true;
    });
}

// The racing line sampled every metre, for the course distance and the
// distance off the line of a boat.
class RacingLine {
public:
    explicit RacingLine(WaypointCircuit& c) {
        length_ = c.distances.back();
        for (float d = 0.f; d < length_; d += 1.f) samples_.push_back(c.GetRoutePosition(d));
    }
    float length() const { return length_; }
    // Nearest sample to p (x and z), searched around `hint` (or everywhere when hint < 0).
    int Nearest(const Vector3& p, int hint = -1) const {
        const int n = static_cast<int>(samples_.size());
        int best = 0;
        float bestD = 1e30f;
        const int from = hint < 0 ? 0 : hint - 80, to = hint < 0 ? n : hint + 80;
        for (int i = from; i < to; ++i) {
            const int k = ((i % n) + n) % n;
            const float dx = samples_[k].x - p.x, dz = samples_[k].z - p.z;
            const float d = dx * dx + dz * dz;
            if (d < bestD) bestD = d, best = k;
        }
        return best;
    }
    float Off(const Vector3& p, int k) const { return std::hypot(samples_[k].x - p.x, samples_[k].z - p.z); }
    int count() const { return static_cast<int>(samples_.size()); }

private:
    float length_ = 0.f;
    std::vector<Vector3> samples_;
};

// Follows one boat around the course: distance covered along the racing
// line (laps included) and the time spent outside the lane.
struct LapWatch {
    const RacingLine* line = nullptr;
    float laneHalfWidth = 0.f;
    int index = -1;
    float covered = 0.f;
    float offLaneTime = 0.f;
    float worstOff = 0.f;

    void Update(const Vector3& p, float dt) {
        const int k = line->Nearest(p, index);
        if (index >= 0) {
            int step = k - index;
            const int n = line->count();
            if (step > n / 2) step -= n;
            if (step < -n / 2) step += n;
            covered += static_cast<float>(step);
        }
        index = k;
        const float off = line->Off(p, k);
        worstOff = std::max(worstOff, off);
        if (off > laneHalfWidth) offLaneTime += dt;
    }
};

class AiCourse : public ::testing::Test {
protected:
    AiCourse() : harness(1.f / 60.f) {
        Physics::ResetSettings();
        Water::Reset();
        platform::VehicleSettings::Reset();
        Resources::SetRoot(TR_ASSETS_DIR);
    }
    ~AiCourse() override {
        SceneManager::ClearRegistry();
        Water::Reset();
    }

    struct Racer {
        GameObject* root = nullptr;
        OpponentControl* ai = nullptr;
        Statistics* stats = nullptr;
        platform::CarPhysics* car = nullptr;
        platform::VehicleController* vehicle = nullptr;
    };

    // Loads level `level` (build index level + 1) with its course and a race
    // manager; `racers` boats with the given drive on the first grid slots.
    void LoadLevel(int level, int racers = 1, Drive drive = Drive::Car) {
        SceneManager::ClearRegistry();
        SceneManager::Register(level + 1, "Level" + std::to_string(level), [this, level, racers, drive](Scene&) {
            auto placed = scenes::CourseBuilder::PlaceLevel(level);
            ASSERT_TRUE(placed.has_value());
            course = *placed;
            AddCourseColliders(*course.root);
            Water::Settings w;
            w.level = course.root->GetComponent<scenes::CourseInfo>()->waterLevel;
            Water::Configure(w);
            rm = World::Get().CreateObject("RaceManager")->AddComponent<RaceManager>();
            rm->pathContainer = course.pathContainer;
            rm->playerCar = "";  // no spawning: the test places its own boats
            for (int k = 0; k < racers; ++k) {
                Transform* slot = course.spawnpointContainer->transform().GetChild(k);
                boats.push_back(AddRacer("AI" + std::to_string(k), slot->position(), slot->rotation(), drive));
            }
        });
        SceneManager::LoadScene(level + 1);
        World::Get().SwitchSceneNow();
        harness.Step();
    }

    Racer AddRacer(const std::string& name, const Vector3& pos, const Quaternion& rot, Drive drive) {
        Racer r;
        r.root = World::Get().CreateObject(name);
        r.root->transform().SetPositionAndRotation(pos, rot);
        platform::RigHull(*r.root, platform::AiHandling());
        if (drive == Drive::Car) {
            r.car = r.root->AddComponent<platform::CarPhysics>();
        } else {
            r.vehicle = r.root->AddComponent<platform::VehicleController>();
            r.vehicle->ApplyHandling(0);
        }
        r.stats = r.root->AddComponent<Statistics>();
        r.stats->racerDetails.racerName = name;
        r.root->AddComponent<ProgressTracker>();
        r.ai = r.root->AddComponent<OpponentControl>();
        AiBoatTuning::Apply(*r.ai);
        return r;
    }

    // Releases every boat, as the start of the race does.
    void Start() {
        rm->raceStarted = true;
        for (Racer& r : boats) {
            if (r.car) r.car->controllable = true;
            if (r.vehicle) r.vehicle->canControl = true;
        }
    }

    testing_support::SceneHarness harness;
    scenes::PlacedCourse course;
    RaceManager* rm = nullptr;
    std::vector<Racer> boats;
};

}  // namespace ai_test
