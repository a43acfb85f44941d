// Land: a beach (a slope up out of the water onto a flat top) stops every
// drive that runs up it at full throttle; the same shape untagged, a ramp,
// is driven across.
#include <cmath>
#include <functional>

#include "BoatCourse.h"
#include "platform/vehicle/CarPhysics.h"
#include "platform/vehicle/HullContactPoint.h"
#include "platform/vehicle/HullLand.h"
#include "platform/vehicle/JetSkiController.h"

namespace platform_test {

constexpr float kFoot = 150.f;        // z where the beach leaves the water
constexpr float kSlope = 15.f;        // m from the foot to the top
constexpr float kTop = 2.f;           // m above the water
constexpr float kTopLength = 120.f;   // m of flat top
constexpr float kStopsWithin = 75.f;  // m past the foot, from full speed

class LandCourse : public BoatCourse {
protected:
    // The shape in the lane at x, under one object: tagged "Land" it is an
    // island's beach, untagged a ramp with a long deck. Its colliders sit on
    // children, as a course's models carry them.
    void Beach(float x, bool land) {
        harness.Build([&] {
            GameObject* beach = harness.Create("Beach");
            if (land) beach->tag = HullLand::kTag;
            GameObject* slope = Ramp({x, 0, kFoot}, kSlope, kTop + 0.3f);
            slope->transform().SetParent(&beach->transform());
            GameObject* top = harness.Create("Top", beach);
            top->transform().SetPosition({x, kTop - 0.5f, kFoot + kSlope + 0.5f * kTopLength - 1.f});
            top->AddComponent<BoxCollider>()->size = {12.f, 1.f, kTopLength};
        });
    }

    // The three drives at full throttle, in the lane at x facing +Z.
    enum class Kind { Powerboat, Ai, JetSki };
    HullVehicle* Drive(Kind kind, float x) {
        if (kind == Kind::Powerboat) {
            VehicleController* vc = Boat(1, {x, 0.4f, 0});
            vc->throttleInput = 1.f;
            return vc;
        }
        HullVehicle* v = nullptr;
        harness.Build([&] {
            GameObject* root = harness.Create("Drive");
            root->transform().SetPosition({x, 0.4f, 0});
            RigHull(*root, HandlingOf(kind == Kind::Ai ? 0 : kJetSkiBoat));
            if (kind == Kind::Ai) {
                auto* car = root->AddComponent<CarPhysics>();
                car->controllable = true;
                car->motorInput = 1.f;
                car->topSpeed = 300.f;
                v = car;
            } else {
                auto* js = root->AddComponent<JetSkiController>();
                js->activeControl = true;
                js->accelFwd = 1.f;
                v = js;
            }
        });
        return v;
    }
    static float Speed(const HullVehicle* v) { return glm::length(v->body()->velocity()); }
    static std::array<HullContactPoint*, 4> Points(const HullVehicle* v) {
        return {v->contactPoints[0].get(), v->contactPoints[1].get(), v->contactPoints[2].get(),
                v->contactPoints[3].get()};
    }
};

TEST_F(LandCourse, EveryDriveStopsOnABeachAndDrivesAcrossARamp) {
    struct Case {
        const char* name;
        Kind kind;
        bool land;
        HullVehicle* v = nullptr;
        float fastest = 0.f;  // m/s before the foot
    };
    Case cases[] = {{"powerboat on land", Kind::Powerboat, true}, {"AI drive on land", Kind::Ai, true},
                    {"jet ski on land", Kind::JetSki, true},      {"powerboat on a ramp", Kind::Powerboat, false},
                    {"AI drive on a ramp", Kind::Ai, false},      {"jet ski on a ramp", Kind::JetSki, false}};
    float x = 0.f;
    for (Case& c : cases) {
        Beach(x, c.land);
        c.v = Drive(c.kind, x);
        x += 30.f;
    }
    for (int step = 0; step < 1000; ++step) {  // 20 s
        harness.Step(1);
        for (Case& c : cases)
            if (c.v->transform()->position().z < kFoot) c.fastest = std::max(c.fastest, Speed(c.v));
    }
    for (const Case& c : cases) {
        EXPECT_GT(c.fastest, 40.f) << c.name;  // met the slope at racing speed
        const Vector3 p = c.v->transform()->position();
        if (!c.land) {
            EXPECT_GT(p.z, kFoot + kSlope + kTopLength) << c.name;  // across the deck and beyond
            EXPECT_GT(Speed(c.v), 30.f) << c.name;
            continue;
        }
        EXPECT_GT(p.z, kFoot + kSlope) << c.name;  // up on the flat top
        EXPECT_LT(p.z, kFoot + kStopsWithin) << c.name;
        EXPECT_GT(p.y, kTop) << c.name;
        EXPECT_LT(Speed(c.v), 0.3f) << c.name;
        EXPECT_EQ(HullLand::PointsOnLand(Points(c.v)), 4) << c.name;
    }
    // Full throttle, held: the aground ones stay where they are.
    std::vector<Vector3> before;
    for (const Case& c : cases) before.push_back(c.v->transform()->position());
    Seconds(3.f);
    for (size_t k = 0; k < std::size(cases); ++k) {
        if (cases[k].land) {
            EXPECT_LT(Math3::Distance(cases[k].v->transform()->position(), before[k]), 0.3f) << cases[k].name;
        }
    }
}

TEST_F(LandCourse, TheShareOnLandCutsTheDriveButNotTheHandbrake) {
    GameObject* island = harness.Create("Island");
    island->tag = HullLand::kTag;
    auto* sand = harness.Create("Model", island)->AddComponent<BoxCollider>();  // below the tagged object
    auto* ramp = harness.Create("Ramp")->AddComponent<BoxCollider>();
    EXPECT_TRUE(HullLand::IsLand(sand));
    EXPECT_FALSE(HullLand::IsLand(ramp));
    EXPECT_FALSE(HullLand::IsLand(nullptr));

    enum Ground { Air, Water, Sand, RampDeck };
    struct Case {
        Ground ground[4];
        float share;
    };
    const Case cases[] = {
        {{Water, Water, Water, Water}, 0.f}, {{Sand, Sand, Water, Water}, 0.5f},
        {{Sand, Sand, Air, Air}, 1.f},       {{Sand, RampDeck, RampDeck, RampDeck}, 0.25f},
        {{Air, Air, Air, Air}, 0.f},         {{Sand, Sand, Sand, Sand}, 1.f},
    };
    std::array<HullContactPoint*, 4> points{};
    for (auto& p : points) p = harness.Create("Point")->AddComponent<HullContactPoint>();
    for (const Case& c : cases) {
        for (size_t i = 0; i < 4; ++i) {
            points[i]->isGrounded = c.ground[i] != Air;
            points[i]->onWater = c.ground[i] == Water;
            points[i]->groundCollider = c.ground[i] == Sand ? sand : c.ground[i] == RampDeck ? ramp : nullptr;
        }
        const float share = HullLand::Share(points);
        EXPECT_FLOAT_EQ(share, c.share);
        HullInput in;
        in.throttle = 1.f, in.reverse = 0.8f, in.brake = 0.6f, in.steer = -1.f, in.handbrake = 1.f, in.boost = 1.f;
        const HullInput out = HullLand::Drive(in, share);
        const float keep = 1.f - c.share;
        EXPECT_FLOAT_EQ(out.throttle, keep);
        EXPECT_FLOAT_EQ(out.reverse, 0.8f * keep);
        EXPECT_FLOAT_EQ(out.brake, 0.6f * keep);
        EXPECT_FLOAT_EQ(out.steer, -keep);
        EXPECT_FLOAT_EQ(out.boost, keep);
        EXPECT_FLOAT_EQ(out.handbrake, 1.f);
    }
}

}  // namespace platform_test
