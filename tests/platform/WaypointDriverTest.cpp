// The waypoint driver: a boat on the vehicle controller follows a route by
// itself once it may be controlled, and backs off when pinned.
#include <gtest/gtest.h>

#include "BoatCourse.h"
#include "platform/vehicle/WaypointDriver.h"

namespace platform_test {

class WaypointDriving : public BoatCourse {
protected:
    // A route of points (x, z) on the water.
    GameObject* Route(std::initializer_list<Vector2> points) {
        GameObject* route = nullptr;
        // Points become children of the route in the order given, named by their index, with the
        // second number of each pair used as z.
        harness.Build([&] {
            route = harness.Create("Route");
            int k = 0;
            for (Vector2 p : points)
                harness.Create("Point" + std::to_string(k++), route)->transform().SetPosition({p.x, 0.f, p.y});
        });
        return route;
    }
    WaypointDriver* Driver(VehicleController* vc, GameObject* route) {
        WaypointDriver* d = nullptr;
        harness.Build([&] {
            d = vc->gameObject()->AddComponent<WaypointDriver>();
            d->route = route;
        });
        return d;
    }
};

TEST_F(WaypointDriving, FollowsTheRouteRoundABendToItsLastPoint) {
    VehicleController* vc = Boat(1);
    WaypointDriver* d = Driver(vc, Route({{0.f, 80.f}, {60.f, 140.f}, {140.f, 150.f}}));
    Seconds(0.5f);
    EXPECT_TRUE(vc->externalController);
    // Points count from 0, so 2 is the last of three and is reached only after the bend. The cap
    // is 1800 steps.
    harness.StepUntil([d] { return d->currentPoint() == 2; }, 60 * 30);
    EXPECT_EQ(d->currentPoint(), 2);
    harness.StepUntil([vc] { return glm::length(vc->transform()->position() - Vector3(140.f, 0.f, 150.f)) < 25.f; },
                      60 * 20);
    // Borrows the boat's own height for the target, so only the distance across the water is
    // judged.
    EXPECT_LT(glm::length(vc->transform()->position() - Vector3(140.f, vc->transform()->position().y, 150.f)), 25.f);
}

TEST_F(WaypointDriving, StaysPutUntilTheVehicleMayBeControlled) {
    VehicleController* vc = Boat(1);
    // Withheld before the driver is added, so it has no step in which it could move the boat.
    vc->canControl = false;
    Driver(vc, Route({{0.f, 80.f}}));
    Seconds(3.f);
    EXPECT_LT(Kmh(vc), 2.f);
    vc->canControl = true;
    Seconds(3.f);
    EXPECT_GT(Kmh(vc), 30.f);
}

TEST_F(WaypointDriving, BacksOffAWallBetweenItAndItsPoint) {
    VehicleController* vc = Boat(1);
    harness.Build([&] {
        GameObject* wall = harness.Create("Wall");
        wall->transform().SetPosition({0.f, 0.f, 12.f});
        // Two metres thick and centred on z = 12, the wall has its near face at z = 11, and its 60
        // m width bars the straight way to the point.
        wall->AddComponent<BoxCollider>()->size = {60.f, 10.f, 2.f};
    });
    Driver(vc, Route({{0.f, 80.f}}));
    Seconds(3.f);  // into the wall, pinned
    float closest = 1e9f;
    for (int k = 0; k < 60 * 3; ++k) {
        harness.Step(1);
        // Keeps the smallest z of the whole run: the driver may head for the wall again after
        // backing off, so the final position alone would prove little.
        closest = std::min(closest, vc->transform()->position().z);
    }
    // Below 5, the boat's origin is more than 6 m from the near face.
    EXPECT_LT(closest, 5.f);  // it backed away from the wall
}

}  // namespace platform_test
