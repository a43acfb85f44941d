/*
 * Turns integer parameters into joint poses. AddState looks up the joints a pose names and records
 * their current transforms as rest pose, so states belong here while the rig still stands at rest.
 * SetInteger raises a version number on a real change, which wakes OnFrame from its settled state.
 * OnFrame then has Blend move the joints a fraction of the way each frame until Snap puts them on
 * the target.
 */
#include "engine/core/Animator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void Animator::AddState(State state) {
    for (const JointPose& j : state.pose) (void)JointAt(j.path);
    states_.push_back(std::move(state));
}

void Animator::SetInteger(const std::string& name, int value) {
    auto it = params_.find(name);
    if (it == params_.end()) {
        params_.emplace(name, value);
    } else if (it->second != value) {
        it->second = value;
    } else {
        return;
    }
    ++version_;
}

int Animator::GetInteger(const std::string& name) const {
    auto it = params_.find(name);
    return it == params_.end() ? 0 : it->second;
}

int Animator::currentState() const {
    for (size_t k = 0; k < states_.size(); ++k)
        if (GetInteger(states_[k].parameter) == states_[k].value) return static_cast<int>(k);
    return -1;
}

Animator::Joint* Animator::JointAt(const std::string& path) {
    auto it = joints_.find(path);
    // A path without a child is remembered too, with an empty object, so it is not searched again
    // even if such a child appears later. A known joint keeps its first rest pose, whatever states
    // are added afterwards.
    if (it != joints_.end()) return it->second.object ? &it->second : nullptr;
    Joint j;
    if (Transform* t = transform()->Find(path)) {
        j.object = t->gameObject();
        j.restRotation = t->localRotation();
        j.restPosition = t->localPosition();
    }
    Joint& stored = joints_[path] = j;
    return stored.object ? &stored : nullptr;
}

Vector3 Animator::JointEuler(const std::string& path) const {
    auto it = joints_.find(path);
    if (it == joints_.end() || !it->second.object) return Vector3(0.f);
    return Quat::ToEuler(it->second.object->transform().localRotation());
}

void Animator::Blend(float fraction) {
    const int s = currentState();
    for (auto& [path, joint] : joints_) {
        GameObject* g = joint.object.get();
        if (!g) continue;
        // Joints the current state does not mention head back to rest.
        Quaternion targetRotation = joint.restRotation;
        Vector3 targetPosition = joint.restPosition;
        if (s >= 0)
            for (const JointPose& p : states_[static_cast<size_t>(s)].pose)
                if (p.path == path) {
                    // Multiplying on the right turns the joint within its own rest frame, so zero
                    // angles give the rest rotation.
                    targetRotation = joint.restRotation * Quat::Euler(p.euler);
                    targetPosition = joint.restPosition + p.offset;
                }
        Transform& t = g->transform();
        t.SetLocalRotation(Quat::Slerp(t.localRotation(), targetRotation, fraction));
        t.SetLocalPosition(t.localPosition() + (targetPosition - t.localPosition()) * fraction);
    }
}

void Animator::Snap() {
    Blend(1.f);
    blendingTo_ = currentState();
    settled_ = true;
}

void Animator::OnFrame() {
    // A settled pose whose parameters did not change stays as it is.
    if (settled_ && version_ == seenVersion_) return;
    seenVersion_ = version_;
    const float dt = Time::deltaTime();
    const int s = currentState();
    if (s != blendingTo_) {
        blendingTo_ = s;
        sinceChange_ = 0.f;
        settled_ = false;
    }
    if (settled_ || dt <= 0.f) return;
    sinceChange_ += dt;
    // After eight time constants the rest of the way is below a thousandth.
    if (sinceChange_ * blendSpeed >= 8.f) {
        Snap();
        return;
    }
    // The exponential share makes the motion independent of the frame rate: with blendSpeed 8 and
    // dt 0.02 it is 1 - exp(-0.16), about 0.15 of the remaining way.
    Blend(1.f - std::exp(-blendSpeed * dt));
}

}  // namespace engine
