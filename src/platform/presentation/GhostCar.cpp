/*
 * Records the boat's poses step by step and replays the fastest lap on a separate object. When the
 * lap number rises, OnPhysicsStep compares the finished lap with bestLap_, clears the buffer and
 * restarts the replay at frame 0. Recording and replay then advance one pose per step, so the
 * ghost keeps the pace of the best lap.
 */
#include "platform/presentation/GhostCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Content.h"
#include "engine/render/MeshRenderer.h"

namespace platform {

using namespace engine;

void GhostCar::BeginRecording() {
    recording_ = true;
    lap_ = currentLap ? currentLap() : 0;
    lapPoses_.clear();
}

bool GhostCar::ghostVisible() const { return ghost_ && ghost_->activeSelf(); }

void GhostCar::CreateGhost() {
    ghost_ = World::Get().CreateObject(gameObject()->name + " Ghost");
    MeshRenderer* r = nullptr;
    if (!ghostModel.empty()) {
        r = Content::AddModel(ghost_.get(), ghostModel);
    } else if (MeshRenderer* own = gameObject()->GetComponentInChildren<MeshRenderer>()) {
        r = ghost_->AddComponent<MeshRenderer>(own->mesh(), own->materials());  // a copy of the boat's look
    }
    if (r) {
        for (size_t k = 0; k < r->materials().size(); ++k) {
            Vector4 c = r->materials()[k].color;
            c.w = ghostAlpha;
            r->SetColor(static_cast<int>(k), c);
        }
    }
}

void GhostCar::OnPhysicsStep() {
    if (!recording_) return;
    // Without currentLap the number never rises, so no lap is ever completed.
    const int lap = currentLap ? currentLap() : lap_;
    if (lap > lap_) {
        // One pose per step makes the count a clock: 3000 poses at 0.02 s are 60 s. On an equal
        // time the earlier lap stays the best.
        const float time = static_cast<float>(lapPoses_.size()) * Time::fixedDeltaTime();
        if (!lapPoses_.empty() && (bestLap_.empty() || time < bestLapTime_)) {
            bestLap_ = lapPoses_;
            bestLapTime_ = time;
        }
        lapPoses_.clear();
        lap_ = lap;
        ghostFrame_ = 0;
        if (!bestLap_.empty() && !ghost_) CreateGhost();
        if (ghost_) ghost_->SetActive(true);
    }
    Transform& t = gameObject()->transform();
    lapPoses_.push_back({t.position(), t.rotation()});
    if (ghost_ && ghost_->activeSelf()) {
        if (ghostFrame_ < bestLap_.size()) {
            const Pose& p = bestLap_[ghostFrame_++];
            ghost_->transform().SetPositionAndRotation(p.position, p.rotation);
        } else {
            ghost_->SetActive(false);  // the best lap is over: wait for the next lap
        }
    }
}

void GhostCar::OnDestroyed() {
    // The ghost is an object of its own, created through the world, so it is destroyed here
    // explicitly.
    if (ghost_) World::Get().Destroy(ghost_.get());
}

}  // namespace platform
