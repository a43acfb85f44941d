/*
 * Each frame with a sound device, Listen makes the sources if needed, lets Follow attach to the
 * chase camera's target, then derives volumes and pitches from the body's speed, the hull's
 * contacts and the controller's revs. Volumes ease toward their goals while pitches are set
 * directly. Time in the air and the fastest fall are gathered until the hull touches down, which
 * decides whether a splash plays and how loud.
 */
#include "platform/vehicle/BoatSounds.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/HullVehicle.h"
#include "platform/vehicle/JetSkiController.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {

using namespace engine;

float BoatSounds::SpeedShare(float speed) const {
    return std::clamp(speed / std::max(fullSpeed, 0.01f), 0.f, 1.f);
}

// The power below 1 brings the water in early: at half of full speed the factor is about 0.57,
// giving a volume near 0.34 with the defaults.
float BoatSounds::WaterVolumeAt(float speed) const {
    return waterFullVolume * std::pow(SpeedShare(speed), 0.8f);
}

float BoatSounds::EngineVolumeAt(float speed) const {
    return engineIdleVolume + (engineFullVolume - engineIdleVolume) * SpeedShare(speed);
}

void BoatSounds::EnsureSources() {
    // engine_ stands for all three sources, which are made together.
    if (engine_) return;
    auto source = [&](const char* name, bool loop) {
        GameObject* g = World::Get().CreateObject(name, gameObject());
        auto* s = g->AddComponent<AudioSource>();
        s->loop = loop;
        s->volume = 0.f;
        return s;
    };
    engine_ = source("EngineSound", true);
    water_ = source("WaterSound", true);
    // Loops start silent and are faded in by Listen; the splash source stays at 1 because each
    // splash brings its own loudness.
    splash_ = source("SplashSound", false);
    splash_->volume = 1.f;
}

void BoatSounds::OnFirstActive() {
    chase_ = GetComponent<ChaseCamera>();
    if (!chase_) Log::Warning("BoatSounds: {} has no ChaseCamera", objectName());
}

// Called every frame. Components are looked up only when the target changes, and the air time is
// cleared then, so one boat's jump cannot end in a splash for another.
void BoatSounds::Follow(GameObject* target) {
    AudioSource* e = engine_.get();
    AudioSource* w = water_.get();
    if (!e || !w) return;
    if (target == followed_.get()) {
        // Back after the camera was switched off (the starting grid): the loops again.
        if (target && !e->isPlaying()) e->Play();
        if (target && !w->isPlaying()) w->Play();
        return;
    }
    followed_ = target;
    body_ = target ? target->GetComponent<Rigidbody>() : nullptr;
    hull_ = target ? target->GetComponent<HullVehicle>() : nullptr;
    controller_ = target ? target->GetComponent<VehicleController>() : nullptr;
    airTime_ = 0.f;
    fallSpeed_ = 0.f;
    if (!target) {
        e->Stop();
        w->Stop();
        return;
    }
    // A jet ski without a clip of its own falls back to the engine clip.
    e->clip = target->GetComponent<JetSkiController>() && jetSkiClip ? jetSkiClip : engineClip;
    w->clip = waterClip;
    e->volume = engineIdleVolume;
    w->volume = 0.f;
    e->Play();
    w->Play();
}

void BoatSounds::OnFrame() {
    if (Audio::hasDevice()) Listen(Time::deltaTime());
}

void BoatSounds::Listen(float dt) {
    EnsureSources();
    ChaseCamera* chase = chase_.get();
    GameObject* target = chase ? chase->target.get() : nullptr;
    // Comes before the null check so that losing the target stops the loops.
    Follow(target);
    if (!target) return;
    const Rigidbody* rb = body_.get();
    const Vector3 v = rb ? rb->velocity() : Vector3(0.f);
    const float speed = glm::length(v);
    const float share = SpeedShare(speed);

    // A target without a hull model counts as on the water and never airborne, so it has water
    // noise but no splashes.
    bool onWater = true, airborne = false;
    if (const HullVehicle* hull = hull_.get()) {
        onWater = false;
        for (const auto& p : hull->contactPoints)
            if (const HullContactPoint* c = p.get(); c && c->onWater) onWater = true;
        airborne = hull->groundedCount() == 0;
    }
    // The revs: through each gear's band on a powerboat, with the speed otherwise.
    float revs = share;
    // The rev range must be positive to divide by it. Between 800 and 6000 rpm, 3400 gives 0.5.
    if (const VehicleController* vc = controller_.get(); vc && vc->maxEngineRpm > vc->minEngineRpm)
        revs = std::clamp((vc->engineRpm() - vc->minEngineRpm) / (vc->maxEngineRpm - vc->minEngineRpm), 0.f, 1.f);

    // Exponential easing makes the approach independent of the frame rate: with a response of 6, a
    // frame of 1/60 s closes about 10% of the gap.
    const float k = 1.f - std::exp(-response * std::max(dt, 0.f));
    if (AudioSource* e = engine_.get()) {
        e->volume += (EngineVolumeAt(speed) - e->volume) * k;
        e->pitch = engineIdlePitch + engineRevPitch * revs + engineSpeedPitch * share;
    }
    if (AudioSource* w = water_.get()) {
        w->volume += ((onWater ? WaterVolumeAt(speed) : 0.f) - w->volume) * k;
        w->pitch = waterIdlePitch + (waterFullPitch - waterIdlePitch) * share;
    }

    if (airborne) {
        airTime_ += dt;
        // Keeps the fastest fall of the whole flight, since the landing itself may already have
        // slowed the body. Climbing gives a negative value and leaves it unchanged.
        fallSpeed_ = std::max(fallSpeed_, -v.y);
    } else {
        // Touching down on something other than water ends the flight without a splash, and so
        // does a hop shorter than splashAirTime.
        if (airTime_ >= splashAirTime && onWater)
            if (AudioSource* s = splash_.get(); s && splashClip) {
                // A fall of 7 m/s against a splashFullFall of 14 plays at 0.675; the softest
                // landing still plays at 0.35.
                s->PlayOneShot(splashClip, 0.35f + 0.65f * std::clamp(fallSpeed_ / splashFullFall, 0.f, 1.f));
                ++splashes_;
            }
        airTime_ = 0.f;
        fallSpeed_ = 0.f;
    }
}

}  // namespace platform
