/*
 * Stores each node's pose in local space and derives the world pose from it on demand. Setters
 * write local values and call MarkChanged, which flags the whole subtree; world getters call
 * UpdateWorld, which brings the parent up to date before combining. World setters first convert
 * their input into the parent's space. Hierarchy edits move a node between its parent's child list
 * and the scene's root list, and SetParent can keep the world pose while doing so.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Ref<Transform>::Ref(Transform* target) : owner_(target ? target->gameObject() : nullptr), target_(target) {}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Leaves the node in neither a child list nor the root list, so the caller must place it again, as
// SetParent does, or destroy it, as World::DestroyObjectTree does.
void Transform::DetachFromParent() {
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        parent_ = nullptr;
    } else if (owner_->scene()) {
        owner_->scene()->RemoveRoot(owner_);
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // Read before detaching, because these values depend on the old parent.
    const Vector3 wp = position();
    const Quaternion wr = rotation();
    const Vector3 ws = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(this);
        if (newParent->owner_->scene() != owner_->scene()) owner_->MoveToScene(newParent->owner_->scene());
    } else if (owner_->scene()) {
        owner_->scene()->AddRoot(owner_);
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        const Vector3 ps = newParent ? newParent->lossyScale() : Vector3(1.f);
        // World scale 6 under a parent scaled 2 gives local scale 3. An axis on which the parent's
        // scale is 0 keeps the world value, which avoids dividing by zero.
        localScale_ =
            Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    // Needed even after SetPosition and SetRotation, because localScale_ was written directly;
    // without worldPositionStays it is the one call that drops the cached pose from the old
    // parent.
    MarkChanged();
    owner_->OnHierarchyChanged();
}

// Takes one path part per level and follows the first child with that name, without going back: if
// two children are called A, \"A/B\" looks for B under the first one alone. An empty path returns
// this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* c : cur->children_)
            if (c->owner_->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* list = nullptr;
    std::vector<Transform*> roots;
    if (parent_) {
        list = &parent_->children_;
    } else if (owner_->scene()) {
        // Roots have no parent list to search, so one is built from the scene's root objects.
        for (GameObject* g : owner_->scene()->roots()) roots.push_back(&g->transform());
        list = &roots;
    }
    if (!list) return 0;
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        if (owner_->scene()) owner_->scene()->SetRootIndex(owner_, index);
        return;
    }
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The index counts places after the node has been taken out: moving A to 1 in A, B, C gives B,
    // A, C.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

// For a child, the clamp in SetSiblingIndex turns this large index into the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Goes down the whole subtree even where nodes are already dirty, because a reader may have
// cleared hasChanged since and each poseVersion_ still has to grow.
void Transform::MarkChanged() {
    hasChanged = true;
    worldDirty_ = true;
    ++poseVersion_;
    for (Transform* c : children_) c->MarkChanged();
}

// A clean flag is enough to return without looking at the ancestors, because MarkChanged on an
// ancestor also dirties its descendants. Code that writes local values directly must therefore
// call MarkChanged.
void Transform::UpdateWorld() const {
    if (!worldDirty_) return;
    // Translation * rotation * scale, built directly: the columns of the
    // rotation scaled, the position last.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    glm::mat4 local;
    local[0] = glm::vec4(r[0] * localScale_.x, 0.f);
    local[1] = glm::vec4(r[1] * localScale_.y, 0.f);
    local[2] = glm::vec4(r[2] * localScale_.z, 0.f);
    local[3] = glm::vec4(localPosition_, 1.f);
    if (parent_) {
        parent_->UpdateWorld();
        // Both are affine (last row 0 0 0 1): three columns turn, the fourth moves.
        const glm::mat4& p = parent_->world_;
        const glm::mat3 pr(p);
        const Vector3 pt(p[3]);
        world_[0] = glm::vec4(pr * Vector3(local[0]), 0.f);
        world_[1] = glm::vec4(pr * Vector3(local[1]), 0.f);
        world_[2] = glm::vec4(pr * Vector3(local[2]), 0.f);
        world_[3] = glm::vec4(pr * localPosition_ + pt, 1.f);
        // Normalized at each level so that rounding errors do not build up down a deep chain.
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
        // A product per axis, which can differ from the stretch in world_: under a parent scaled
        // (2, 1, 1), a child turned 90 degrees about Z reports (2, 1, 1), though its own Y axis is
        // the one stretched.
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldDirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkChanged();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    MarkChanged();
}
Vector3 Transform::localEulerAngles() const { return Quat::ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quat::Euler(e)); }
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkChanged();
}

glm::mat4 Transform::localToWorldMatrix() const {
    UpdateWorld();
    return world_;
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    UpdateWorld();
    return Vector3(world_[3]);
}

Vector3 Transform::LocalPositionFor(const Vector3& p) const { return parent_ ? parent_->InverseTransformPoint(p) : p; }

// Undoes the parent's rotation so that parent times local gives q again: world yaw 90 under a
// parent at yaw 30 becomes local yaw 60.
Quaternion Transform::LocalRotationFor(const Quaternion& q) const {
    return parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = LocalPositionFor(p);
    MarkChanged();
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    UpdateWorld();
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    localRotation_ = LocalRotationFor(q);
    MarkChanged();
}

Vector3 Transform::eulerAngles() const { return Quat::ToEuler(rotation()); }
void Transform::SetEulerAngles(const Vector3& e) { SetRotation(Quat::Euler(e)); }

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    UpdateWorld();
    return worldScale_;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    // As SetPosition then SetRotation, with one pass over the children.
    localPosition_ = LocalPositionFor(p);
    localRotation_ = LocalRotationFor(q);
    MarkChanged();
}

Vector3 Transform::forward() const { return rotation() * Vec3::forward; }
Vector3 Transform::right() const { return rotation() * Vec3::right; }
Vector3 Transform::up() const { return rotation() * Vec3::up; }

// A Self delta is turned but not scaled, so its length stays in world units under a scaled parent.
void Transform::Translate(const Vector3& d, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(d) : d));
}

void Transform::Rotate(const Vector3& e, Space space) {
    const Quaternion q = Quat::Euler(e);
    // Multiplying on the right turns about the object's own axes, on the left about the world's;
    // the axis overload below does the same.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    const Quaternion q = Quat::AngleAxis(degrees, axis);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    const Vector3 d = target - position();
    // Within about 1e-6 units of the target there is no usable direction, so the rotation stays as
    // it is.
    if (glm::dot(d, d) < 1e-12f) return;
    SetRotation(Quat::LookRotation(d, up));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    UpdateWorld();
    // Worked as a child's world position is, so the two agree to the bit.
    return glm::mat3(world_) * local + Vector3(world_[3]);
}

// Undoes the ancestors' transforms first, from the root down, then this node's offset, rotation
// and scale in that order. With local position (1, 0, 0), scale 2 and no rotation, (5, 0, 0)
// becomes 4 and then 2 on X. An axis scaled to 0 gives 0, since its original coordinate cannot be
// recovered.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vector3 r = glm::inverse(localRotation_) * (p - localPosition_);
    return {localScale_.x != 0 ? r.x / localScale_.x : 0.f, localScale_.y != 0 ? r.y / localScale_.y : 0.f,
            localScale_.z != 0 ? r.z / localScale_.z : 0.f};
}

// Applies rotation without scale or position, so the length of the vector is kept.
Vector3 Transform::TransformDirection(const Vector3& local) const { return rotation() * local; }
Vector3 Transform::InverseTransformDirection(const Vector3& world) const { return glm::inverse(rotation()) * world; }

}  // namespace engine
