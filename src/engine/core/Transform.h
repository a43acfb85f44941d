#pragma once
// Position, rotation and scale of a scene object, and its place in the
// hierarchy. Children keep their order ("hierarchy order": each node before
// its children, siblings in order).
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }

    // Hierarchy
    Transform* parent() const { return parent_; }
    Transform* root();
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Finds a descendant by a relative path of names ("A/B/C"), active or not.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* other) const;  // true for itself too

    // Local space
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& e);
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);

    // World space
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& e);
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    // Rotates by Euler angles (degrees) about the object's own axes or the world's.
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vec3::up);

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;
    glm::mat4 localToWorldMatrix() const;

    // Set whenever this transform or one of its ancestors changes; whoever
    // mirrors transforms (physics, rendering) clears it after reading.
    bool hasChanged = true;
    // Grows whenever the world pose may have changed (this transform or an
    // ancestor moved, turned or scaled): compare with a saved value to learn
    // whether to look again.
    uint32_t poseVersion() const { return poseVersion_; }

private:
    friend class GameObject;
    friend class Scene;
    friend class World;
    void MarkChanged();
    void DetachFromParent();
    // The local position and rotation that put this transform at a world pose.
    Vector3 LocalPositionFor(const Vector3& worldPosition) const;
    Quaternion LocalRotationFor(const Quaternion& worldRotation) const;
    // World pose, recomputed on demand after a change of this transform or an ancestor.
    void UpdateWorld() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0.f};
    Quaternion localRotation_{1.f, 0.f, 0.f, 0.f};
    Vector3 localScale_{1.f};
    uint32_t poseVersion_ = 0;
    mutable bool worldDirty_ = true;
    mutable glm::mat4 world_{1.f};
    mutable Quaternion worldRotation_{1.f, 0.f, 0.f, 0.f};
    mutable Vector3 worldScale_{1.f};
};

// A reference to a transform kept across frames: a transform lives as long
// as its object, so the reference follows the object and reads empty once
// the object is gone. It reads as a plain pointer.
template <>
class Ref<Transform> {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(Transform* target);

    Transform* get() const { return owner_ ? target_ : nullptr; }
    Transform* operator->() const { return get(); }
    operator Transform*() const { return get(); }
    void reset() { *this = Ref(); }

private:
    Ref<GameObject> owner_;
    Transform* target_ = nullptr;
};

}  // namespace engine
