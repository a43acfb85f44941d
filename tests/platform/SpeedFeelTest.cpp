// The sense of speed: the chase view widening and falling back with speed,
// its shake on landings and crashes, the wake, the water streaks and the
// boat's sounds.
#include <cmath>

#include "BoatCourse.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "platform/vehicle/BoatSounds.h"
#include "platform/vehicle/BoatWake.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/ChaseCameraSpeed.h"
#include "platform/vehicle/WaterStreaks.h"

namespace platform_test {

// Fixture for the rig that CameraOn builds on one camera object. The pointers below stay null
// until it has run, so a test calls it before reading them; only streaks and the wake argument are
// checked for null, in Drawn.
class SpeedFeel : public BoatCourse {
protected:
    // The level's chase camera rig on a boat.
    void CameraOn(VehicleController* vc) {
        harness.Build([&] {
            GameObject* g = harness.Create("Main Camera");
            camera = g->AddComponent<Camera>();
            chase = g->AddComponent<ChaseCamera>();
            chase->target = vc->gameObject();
            speedView = g->AddComponent<ChaseCameraSpeed>();
            streaks = g->AddComponent<WaterStreaks>();
            sounds = g->AddComponent<BoatSounds>();
            sounds->engineClip = AudioLibrary::Clip("EngineLoop2");
            sounds->waterClip = AudioLibrary::Clip("WaterRush");
            sounds->splashClip = AudioLibrary::Clip("Splash");
        });
    }
    // Leaves the height difference out, so the result can be held against the chase camera's
    // distance and extraDistance however high the camera rides.
    float FlatDistance(const Transform* a, const Transform* b) const {
        Vector3 d = a->position() - b->position();
        d.y = 0.f;
        return glm::length(d);
    }
    // Frames with the boat's sounds followed as with a sound device.
    void Heard(float seconds) {
        // Rounded, not cut off: a quotient that lands just under a whole number, such as 49.999
        // for 1 s of 0.02 s frames, would otherwise lose a frame. Passing harness.frameTime()
        // itself gives exactly one step.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / harness.frameTime())); i < n; ++i) {
            harness.Step(1);
            // Listen is called by hand after the physics step, so the volumes follow the speed the
            // boat has just reached. Under plain Seconds no sound source is made, as the test
            // without a picture or sound expects.
            sounds->Listen(harness.frameTime());
        }
    }
    // Length of the whole velocity in m/s, the vertical part included, so a boat that only falls
    // also counts as fast. The landing test for the sounds relies on this.
    static float Speed(const VehicleController* vc) { return glm::length(vc->body()->velocity()); }
    // Frames with the picture's effects stepped as a drawn frame would.
    void Drawn(float seconds, BoatWake* wake) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / harness.frameTime())); i < n; ++i) {
            // Physics goes first, so the wake and streaks are laid from the boat's new position.
            // The wake may be null for tests that look only at the streaks.
            harness.Step(1);
            if (wake) wake->Step(harness.frameTime());
            if (streaks) streaks->Step(harness.frameTime());
        }
    }

    Camera* camera = nullptr;
    ChaseCamera* chase = nullptr;
    ChaseCameraSpeed* speedView = nullptr;
    WaterStreaks* streaks = nullptr;
    BoatSounds* sounds = nullptr;
};

TEST_F(SpeedFeel, ViewWidensAndFallsBackWithSpeed) {
    CameraOn(Boat(1, {0, 0.4f, 0}));
    harness.Step(1);
    const float base = speedView->baseFieldOfView();
    EXPECT_EQ(base, 60.f);  // the camera's own field of view
    // km/h, and the share of the full effect it gives.
    const struct {
        // Bounds for the share of the added view angle, not the angle itself: at 80 km/h the view
        // may have gained between 5 and 25 percent of addedFieldOfView.
        float kmh, lo, hi;
    } table[] = {{0.f, 0.f, 0.f},      {30.f, 0.f, 0.f},      {80.f, 0.05f, 0.25f},
                 {130.f, 0.35f, 0.65f}, {200.f, 0.97f, 1.f}, {320.f, 1.f, 1.f}};
    float lastFov = 0.f;
    for (const auto& row : table) {
        SCOPED_TRACE(row.kmh);
        // The table is in km/h but the speed view takes m/s: 130 km/h is about 36.1.
        const float v = row.kmh / 3.6f;
        const float fov = speedView->FieldOfViewAt(v);
        EXPECT_GE(fov, base + speedView->addedFieldOfView * row.lo - 1e-4f);
        EXPECT_LE(fov, base + speedView->addedFieldOfView * row.hi + 1e-4f);
        // Works the share back out of the view angle, so the extra distance and height are tied to
        // the same curve: where half the angle has been added, half of addedDistance and
        // addedHeight must be too.
        const float share = (fov - base) / speedView->addedFieldOfView;
        EXPECT_NEAR(speedView->ExtraDistanceAt(v), speedView->addedDistance * share, 1e-4f);
        EXPECT_NEAR(speedView->ExtraHeightAt(v), speedView->addedHeight * share, 1e-4f);
        // The rows rise in speed, so this checks that the view never narrows from one row to the
        // next. Equal is allowed, since the first two rows add nothing and the last one is at the
        // full effect.
        EXPECT_GE(fov, lastFov);
        lastFov = fov;
    }
    // 80 and 200 km/h look clearly different.
    EXPECT_GT(speedView->FieldOfViewAt(200.f / 3.6f) - speedView->FieldOfViewAt(80.f / 3.6f), 10.f);
}

TEST_F(SpeedFeel, ADrivenBoatsCameraWidensThenSettlesBackWhenItStops) {
    VehicleController* vc = Boat(1, {0, 0.4f, 0});
    CameraOn(vc);
    Seconds(1.f);
    // At rest the chase camera is exactly where it always was.
    EXPECT_EQ(camera->fieldOfView, 60.f);
    EXPECT_NEAR(FlatDistance(chase->transform(), vc->transform()), chase->distance, 0.05f);
    EXPECT_EQ(chase->shake, Vector3(0.f));

    vc->throttleInput = 1.f;
    // Long enough for the boat to gain its speed and for the view to settle, because the next
    // checks compare the live camera with the value the curve gives for the present speed.
    Seconds(14.f);
    const float v = Speed(vc);
    ASSERT_GT(v, 30.f);
    EXPECT_NEAR(camera->fieldOfView, speedView->FieldOfViewAt(v), 0.5f);
    EXPECT_GT(camera->fieldOfView, 64.f);
    EXPECT_GT(chase->extraDistance, 0.8f);
    // Shows that extraDistance really moves the camera back: the measured gap has to be the normal
    // distance plus the extra, not just a changed field.
    EXPECT_NEAR(FlatDistance(chase->transform(), vc->transform()), chase->distance + chase->extraDistance, 0.3f);
    EXPECT_EQ(speedView->shakeAmount(), 0.f);  // speeding up is no crash

    vc->throttleInput = 0.f;
    vc->brakeInput = 1.f;
    // The brake is held only until the boat is below 1 m/s, then released, and the 3 s after that
    // let the view ease back to its resting angle.
    harness.StepUntil([&] { return Speed(vc) < 1.f; }, 2000);
    vc->brakeInput = 0.f;
    Seconds(3.f);
    EXPECT_NEAR(camera->fieldOfView, 60.f, 0.05f);
    EXPECT_NEAR(chase->extraDistance, 0.f, 0.01f);
    EXPECT_EQ(speedView->shakeAmount(), 0.f);  // braking is no crash either
}

TEST_F(SpeedFeel, ALandingShakesTheCameraBrieflyWithoutTheRacesRandomNumbers) {
    // Seeded before the boat and camera exist, so any draw from the shared generator during setup,
    // flight or landing would shift the sequence compared at the end.
    Random::InitState(7);
    VehicleController* vc = Boat(1, {0, 12.f, 0});
    CameraOn(vc);
    float inFlight = 0.f, afterLanding = 0.f;
    bool moved = false, landed = false;
    for (int i = 0; i < 150; ++i) {  // 3 s: the fall, the landing, the settling
        harness.Step(1);
        // Contact is read after the step, so inFlight collects shake only from steps that end with
        // no hull point touching. A shake that starts before the first contact fails the test.
        landed = landed || vc->groundedCount() > 0;
        if (!landed) inFlight = std::max(inFlight, speedView->shakeAmount());
        // Takes the peak over the whole run, the fall included; it stands for the landing only
        // because inFlight is required to be 0.
        afterLanding = std::max(afterLanding, speedView->shakeAmount());
        // The amount alone would not prove that the picture moves, so the offset handed to the
        // chase camera is watched as well.
        moved = moved || chase->shake != Vector3(0.f);
    }
    EXPECT_EQ(inFlight, 0.f);
    EXPECT_GT(afterLanding, 0.5f);
    EXPECT_TRUE(moved);
    // Over within a second of the landing.
    EXPECT_EQ(speedView->shakeAmount(), 0.f);
    EXPECT_EQ(chase->shake, Vector3(0.f));
    // Must be drawn before the reseed. It equals the first value after InitState(7) only if
    // nothing else took a number in between.
    const float next = Random::Value();
    Random::InitState(7);
    EXPECT_EQ(next, Random::Value()) << "the shake drew from the race's random numbers";
}

TEST_F(SpeedFeel, ACrashShakesTheCameraARespawnDoesNot) {
    VehicleController* vc = Boat(1, {0, 0.4f, 0});
    CameraOn(vc);
    vc->throttleInput = 1.f;
    Seconds(8.f);
    ASSERT_GT(Speed(vc), 25.f);
    // The race puts the boat back: far away, standing still.
    vc->transform()->SetPosition({300.f, 0.4f, 0.f});
    // Speed drops from over 25 m/s to zero between two steps, just as in a collision. Only the
    // jump in position tells the two apart, and the following 20 steps must stay free of shake.
    vc->body()->SetVelocity(Vector3(0.f));
    vc->throttleInput = 0.f;
    float shake = 0.f;
    for (int i = 0; i < 20; ++i) {
        harness.Step(1);
        shake = std::max(shake, speedView->shakeAmount());
    }
    EXPECT_EQ(shake, 0.f);

    // Full speed into a sea wall.
    const float z = vc->transform()->position().z;
    // The wall is placed 120 m ahead of where the boat now stands, which leaves it a run-up after
    // the respawn brought it to rest.
    harness.Build([&] {
        GameObject* wall = harness.Create("Wall");
        wall->transform().SetPosition({300.f, 1.f, z + 120.f});
        wall->AddComponent<BoxCollider>()->size = {40.f, 8.f, 2.f};
    });
    vc->throttleInput = 1.f;
    bool hit = false;
    // Ends at the first shake above 0.3, or after 600 steps (12 s at 0.02 s) without one, in which
    // case hit stays false and the test fails.
    for (int i = 0; i < 600 && !hit; ++i) {
        harness.Step(1);
        hit = speedView->shakeAmount() > 0.3f;
    }
    EXPECT_TRUE(hit);
    // The boat is still short of the wall's centre, so the shake came from being stopped and not
    // from passing through.
    EXPECT_LT(vc->transform()->position().z, z + 120.f);
}

TEST_F(SpeedFeel, WithoutAPictureOrSoundTheWakeStreaksAndSoundsCostNothing) {
    VehicleController* vc = Boat(1, {0, 0.4f, 0});
    BoatWake* wake = nullptr;
    harness.Build([&] { wake = vc->gameObject()->AddComponent<BoatWake>(); });
    CameraOn(vc);
    vc->throttleInput = 1.f;
    // Seconds is used on purpose in place of Drawn or Heard: the test itself never steps the wake
    // or streaks nor calls Listen, so anything found below was made by the components on their
    // own.
    Seconds(6.f);
    EXPECT_TRUE(wake->samples().empty());
    EXPECT_TRUE(streaks->flecks().empty());
    // Looks for the objects by name too, since empty sample lists would not reveal an object that
    // was created and left unused.
    EXPECT_EQ(GameObject::Find("Wake " + vc->gameObject()->name), nullptr);
    EXPECT_EQ(GameObject::Find("WaterStreaks"), nullptr);
    EXPECT_EQ(sounds->engineSource(), nullptr);  // nothing to hear without a sound device
}

TEST_F(SpeedFeel, AWakeTrailsOnlyWhileTheBoatMovesOnTheWater) {
    VehicleController* vc = Boat(1, {0, 0.4f, 0});
    BoatWake* wake = nullptr;
    harness.Build([&] { wake = vc->gameObject()->AddComponent<BoatWake>(); });
    Drawn(2.f, wake);
    EXPECT_FALSE(wake->emitting());
    EXPECT_TRUE(wake->samples().empty());

    vc->throttleInput = 1.f;
    Drawn(4.f, wake);
    ASSERT_TRUE(wake->emitting());
    const auto& s = wake->samples();
    // More than ten samples are demanded first, so the loop over neighbours and the triangle count
    // below have something to test.
    ASSERT_GT(s.size(), 10u);
    const Vector3 stern = vc->transform()->TransformPoint({0.f, 0.f, wake->sternOffset});
    EXPECT_LT(glm::length(stern - s.front().centre), 4.f);
    // The list runs from newest to oldest: the front lies near the stern, and towards the back the
    // age grows while z falls, because the boat travels along +Z.
    for (size_t i = 1; i < s.size(); ++i) {
        EXPECT_TRUE(s[i].joined);
        EXPECT_GT(s[i].age, s[i - 1].age);
        EXPECT_LT(s[i].centre.z, s[i - 1].centre.z);  // behind the newer stretch
    }
    EXPECT_GT(s.front().strength, s.back().strength);  // faster now than when it set off
    Mesh mesh;
    wake->BuildMesh(mesh);
    // Each joined pair of samples needs at least two triangles. Eleven samples make ten stretches,
    // so the count must exceed 19, that is, reach 20.
    ASSERT_GT(mesh.triangleCount(), 2 * (s.size() - 1) - 1);
    for (const Vertex& v : mesh.vertices) EXPECT_NEAR(v.position.y, wake->lift, 1e-4f);  // flat water at 0
    // Older stretches are wider: the wake spreads.
    EXPECT_GT(glm::length(mesh.vertices.back().position - mesh.vertices[mesh.vertices.size() - 2].position),
              wake->beam * 1.5f);

    // Off a wave into the air: no wake while flying, a new band after.
    vc->body()->SetVelocity(vc->body()->velocity() + Vector3(0.f, 14.f, 0.f));
    // Short enough that the boat is still airborne from the added 14 m/s; the assertion after it
    // stops the test if it has already come down.
    Drawn(0.3f, wake);
    ASSERT_EQ(vc->groundedCount(), 0);
    EXPECT_FALSE(wake->emitting());
    // The newest sample is marked as not joined, which keeps the band laid after the landing apart
    // from the one left before take-off.
    EXPECT_FALSE(wake->samples().front().joined);
    harness.StepUntil([&] { return vc->groundedCount() > 0; }, 500);
    Drawn(1.f, wake);
    EXPECT_TRUE(wake->emitting());
    EXPECT_TRUE(wake->samples().front().joined);
    int breaks = 0;
    // Counts the samples that start a new band. Checking only the front would miss a break that
    // was closed up again after the landing.
    for (const BoatWake::Sample& x : wake->samples()) breaks += x.joined ? 0 : 1;
    EXPECT_GE(breaks, 1);

    // Stopped: the foam fades away.
    vc->throttleInput = 0.f;
    vc->brakeInput = 1.f;
    harness.StepUntil([&] { return Speed(vc) < 1.f; }, 2000);
    vc->brakeInput = 0.f;
    // The last foam is laid while the boat is still slowing, so the wait outlasts one full
    // lifetime by half a second to let even that expire.
    Drawn(wake->lifetime + 0.5f, wake);
    EXPECT_FALSE(wake->emitting());
    EXPECT_TRUE(wake->samples().empty());
    // The mesh still holds the earlier band, so zero triangles also shows that BuildMesh clears
    // what it is given.
    wake->BuildMesh(mesh);
    EXPECT_EQ(mesh.triangleCount(), 0u);
}

TEST_F(SpeedFeel, ATrafficBoatWithoutAHullLeavesWakeOnlyOnTheWater) {
    BoatWake* wake = nullptr;
    GameObject* boat = nullptr;
    harness.Build([&] {
        boat = harness.Create("TrafficBoat");
        boat->transform().SetPosition({0.f, 0.3f, 0.f});
        wake = boat->AddComponent<BoatWake>();
    });
    // Moves the boat 12 * 0.02 = 0.24 m forward per frame and sets its height outright. There is
    // no hull or body to ask, so the wake has to find 12 m/s from the change of position.
    auto cruise = [&](float y, int frames) {
        for (int i = 0; i < frames; ++i) {
            boat->transform().SetPosition(boat->transform().position() + Vector3(0.f, 0.f, 12.f * 0.02f));
            Vector3 p = boat->transform().position();
            boat->transform().SetPosition({p.x, y, p.z});
            wake->Step(0.02f);
        }
    };
    cruise(0.3f, 100);
    EXPECT_TRUE(wake->emitting());
    EXPECT_NEAR(wake->speed(), 12.f, 0.5f);
    EXPECT_FALSE(wake->samples().empty());
    // At 6 m the boat moves forward just as fast as before, so only its height can end the wake.
    cruise(6.f, 10);  // lifted onto the quay: out of the water
    EXPECT_FALSE(wake->emitting());
}

TEST_F(SpeedFeel, WaterStreaksShowOnlyAtSpeedAndLieAheadOnTheWater) {
    VehicleController* vc = Boat(1, {0, 0.4f, 0});
    CameraOn(vc);
    Drawn(1.f, nullptr);
    EXPECT_EQ(streaks->visibility(), 0.f);
    EXPECT_TRUE(streaks->flecks().empty());

    vc->throttleInput = 1.f;
    Drawn(14.f, nullptr);
    ASSERT_GT(Speed(vc), 30.f);
    EXPECT_GT(streaks->visibility(), 0.4f);
    // A full set of flecks is asserted before the loop, which would otherwise pass without
    // checking one.
    ASSERT_EQ(static_cast<int>(streaks->flecks().size()), streaks->count);
    const Vector3 cam = chase->transform()->position();
    Vector3 look = chase->transform()->forward();
    // The camera looks down at the boat, so its view direction is flattened and normalised again
    // before "ahead" is judged along the water.
    look.y = 0.f;
    look = glm::normalize(look);
    for (const WaterStreaks::Fleck& f : streaks->flecks()) {
        const Vector3 rel = f.position - cam;
        EXPECT_GT(glm::dot(Vector3(rel.x, 0.f, rel.z), look), 0.f);
        EXPECT_LT(glm::length(rel), streaks->farDistance * 1.6f);
    }
    Mesh mesh;
    streaks->BuildMesh(mesh);
    ASSERT_GT(mesh.vertices.size(), 4u);
    // Each streak runs along the boat's travel (+Z here), as long as the speed says.
    const Vector3 along = mesh.vertices[2].position - mesh.vertices[0].position;
    // A z part above 0.99 of the length keeps the streak within about 8 degrees of the direction
    // of travel.
    EXPECT_GT(std::fabs(along.z), 0.99f * glm::length(along));
    // The length is the distance covered in the shutter time, with minLength as the floor for
    // slower speeds.
    EXPECT_NEAR(glm::length(along), std::max(streaks->minLength, Speed(vc) * streaks->shutter), 0.2f);
    for (const Vertex& v : mesh.vertices) EXPECT_NEAR(v.position.y, streaks->lift, 1e-4f);
}

TEST_F(SpeedFeel, BoatSoundsFollowTheSpeedAndSplashOnLanding) {
    // Volumes at a steady speed: silent water at rest, louder with speed.
    {
        VehicleController* vc = Boat(1, {0, 0.4f, 0});
        CameraOn(vc);
        float lastWater = -1.f, lastEngine = -1.f;
        for (float v : {0.f, 10.f, 25.f, 40.f, 55.f, 80.f}) {
            SCOPED_TRACE(v);
            // Up to 55 m/s each entry must be at least 0.01 louder than the one before; at 80 it
            // need only not be quieter, as the volume may have reached its full value. Starting
            // from -1 lets the silent first entry pass.
            EXPECT_GE(sounds->WaterVolumeAt(v), lastWater + (v <= 55.f ? 0.01f : 0.f));
            EXPECT_GE(sounds->EngineVolumeAt(v), lastEngine);
            lastWater = sounds->WaterVolumeAt(v);
            lastEngine = sounds->EngineVolumeAt(v);
        }
        EXPECT_EQ(sounds->WaterVolumeAt(0.f), 0.f);
        EXPECT_EQ(sounds->WaterVolumeAt(80.f), sounds->waterFullVolume);

        Heard(1.f);
        AudioSource* engine = sounds->engineSource();
        AudioSource* water = sounds->waterSource();
        ASSERT_TRUE(engine && water);
        EXPECT_TRUE(engine->isPlaying());
        EXPECT_TRUE(water->isPlaying());
        EXPECT_LT(water->volume, 0.02f);
        const float idlePitch = engine->pitch;
        vc->throttleInput = 1.f;
        Heard(12.f);
        EXPECT_GT(water->volume, 0.3f);
        EXPECT_NEAR(water->volume, sounds->WaterVolumeAt(Speed(vc)), 0.05f);
        EXPECT_GT(engine->pitch, idlePitch + 0.2f);
        EXPECT_GT(engine->volume, sounds->engineIdleVolume);
        EXPECT_EQ(sounds->splashes(), 0);
    }
    // Falling fast is no rush of water; the landing is a splash.
    VehicleController* vc = Boat(2, {100.f, 14.f, 0});
    // The same sound component is pointed at a second boat by way of the camera's target. Its
    // splash count, 0 so far, carries over, so the final 1 also proves that the switch itself
    // makes no splash.
    chase->target = vc->gameObject();
    Heard(0.8f);
    ASSERT_EQ(vc->groundedCount(), 0);
    EXPECT_GT(Speed(vc), 10.f);
    EXPECT_LT(sounds->waterSource()->volume, 0.05f);
    // One frame at a time, so the loop stops on the very step of first contact, with a cap of 500
    // frames.
    for (int i = 0; i < 500 && vc->groundedCount() == 0; ++i) Heard(harness.frameTime());
    Heard(2 * harness.frameTime());
    EXPECT_EQ(sounds->splashes(), 1);
    // The counter and the source must agree: one splash counted, one clip played.
    EXPECT_EQ(sounds->splashSource()->oneShotCount(), 1);
}

}  // namespace platform_test
