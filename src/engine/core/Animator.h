#pragma once
// Poses a small rig of child objects from integer parameters. Each state
// names a parameter and the value that selects it, and the pose its joints
// take (local Euler angles and offsets by child path). Every frame the
// joints blend toward the pose of the first state whose parameter holds its
// value (the rest pose when none does). Riders, flags and other decor use it.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Animator : public Component {
public:
    struct JointPose {
        std::string path;           // child path from the animator's object
        Vector3 euler{0.f};         // local rotation, degrees
        Vector3 offset{0.f};        // added to the joint's rest position
    };
    struct State {
        std::string parameter;
        int value = 0;
        std::vector<JointPose> pose;
    };

    float blendSpeed = 8.f;  // share of the way to the target covered per second (exponential)

    void AddState(State state);
    const std::vector<State>& states() const { return states_; }

    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;  // 0 when never set
    // The state the joints blend toward now, or -1 for the rest pose.
    int currentState() const;
    // Current local Euler angles of a joint (its rest rotation when unknown).
    Vector3 JointEuler(const std::string& path) const;

    // Jumps to the target pose at once (no blend).
    void Snap();
    void OnFrame() override;

private:
    struct Joint {
        Ref<GameObject> object;
        Quaternion restRotation{1.f, 0.f, 0.f, 0.f};
        Vector3 restPosition{0.f};
    };
    Joint* JointAt(const std::string& path);
    void Blend(float fraction);

    std::vector<State> states_;
    std::map<std::string, int> params_;
    std::map<std::string, Joint> joints_;
    unsigned version_ = 0;     // grows when a parameter changes value
    unsigned seenVersion_ = ~0u;
    int blendingTo_ = -2;      // the state of the running blend
    float sinceChange_ = 0.f;  // seconds since it began; a settled pose is left alone
    bool settled_ = false;
};

}  // namespace engine
