/*
 * Stores one vector of poses per physics step and later writes them back to the same objects.
 * state_ decides what OnPhysicsStep does: append a frame, or advance frame_ and apply it. Index k
 * means the same racer in racers_, in each frame and in wasKinematic_, so the order of racers_
 * must not change while a recording is in use.
 */
#include "platform/presentation/ReplayRecorder.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace platform {

using namespace engine;

void ReplayRecorder::StartRecording(const std::vector<GameObject*>& racers) {
    racers_.clear();
    for (GameObject* g : racers)
        if (g) racers_.emplace_back(g);
    frames_.clear();
    frame_ = 0;
    state_ = State::Record;
}

void ReplayRecorder::StopRecording() {
    if (state_ == State::Record) totalFrames = recordedFrames();
    if (state_ == State::Playback) {
        // Give the boats back to their physics.
        for (size_t k = 0; k < racers_.size(); ++k)
            if (racers_[k])
                if (auto* rb = racers_[k]->GetComponent<Rigidbody>()) rb->isKinematic = wasKinematic_[k];
    }
    state_ = State::None;
}

bool ReplayRecorder::StartPlayback() {
    if (state_ == State::Record) StopRecording();
    if (frames_.empty()) return false;
    totalFrames = recordedFrames();
    wasKinematic_.assign(racers_.size(), false);
    for (size_t k = 0; k < racers_.size(); ++k) {
        if (!racers_[k]) continue;
        if (auto* rb = racers_[k]->GetComponent<Rigidbody>()) {
            wasKinematic_[k] = rb->isKinematic;
            // Forces do not move a kinematic body, so physics does not fight the replayed poses;
            // the old flag is kept for StopRecording to restore.
            rb->isKinematic = true;
        }
    }
    state_ = State::Playback;
    frame_ = 0;
    Apply(0);
    return true;
}

float ReplayRecorder::progress() const {
    // Guards the division below, where a single frame would give a divisor of 0. With 101 frames,
    // frame 50 gives 50 / 100 = 0.5.
    if (totalFrames <= 1) return state_ == State::Playback ? 1.f : 0.f;
    return Mathf::Clamp01(static_cast<float>(frame_) / static_cast<float>(totalFrames - 1));
}

void ReplayRecorder::Apply(int frame) {
    const std::vector<Pose>& poses = frames_[static_cast<size_t>(frame)];
    for (size_t k = 0; k < racers_.size() && k < poses.size(); ++k)
        if (racers_[k]) racers_[k]->transform().SetPositionAndRotation(poses[k].position, poses[k].rotation);
}

void ReplayRecorder::OnPhysicsStep() {
    if (state_ == State::Record) {
        std::vector<Pose> poses;
        poses.reserve(racers_.size());
        for (const Ref<GameObject>& g : racers_) {
            // A racer that is gone still gets an entry, its last pose, to keep the indexes
            // aligned; poses.size() is its index at that moment.
            if (g)
                poses.push_back({g->transform().position(), g->transform().rotation()});
            else
                poses.push_back(frames_.empty() ? Pose{} : frames_.back()[poses.size()]);
        }
        frames_.push_back(std::move(poses));
    } else if (state_ == State::Playback) {
        if (frame_ + 1 < recordedFrames()) {
            Apply(++frame_);
        } else {
            // The state is None before the callback runs, so onPlaybackEnd may start a new
            // playback.
            StopRecording();
            frame_ = totalFrames > 0 ? totalFrames - 1 : 0;
            if (onPlaybackEnd) onPlaybackEnd();
        }
    }
}

}  // namespace platform
