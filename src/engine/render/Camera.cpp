/*
 * Picks the active camera and turns world points into pixels. Each camera enters a shared list
 * when constructed and leaves it when destroyed, and main scans that list. WorldToScreenPoint
 * chains ViewMatrix and ProjectionMatrix, so a change to the axes in one must be matched in the
 * others.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {
std::vector<Camera*>& AllCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::Camera() { AllCameras().push_back(this); }

Camera::~Camera() {
    auto& all = AllCameras();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Camera* Camera::main() {
    Camera* best = nullptr;
    bool tied = false;
    for (Camera* c : AllCameras()) {
        if (!c->isActiveAndEnabled()) continue;
        // A higher depth clears an earlier tie: depths 0, 0, 1 give the third camera without
        // searching the scenes. The list is in construction order, so a tie at the top needs the
        // second pass.
        if (!best || c->depth > best->depth) {
            best = c;
            tied = false;
        } else if (c->depth == best->depth) {
            tied = true;
        }
    }
    if (!tied) return best;
    // Equal depths: the first in the scenes' order, as the scenes list them.
    best = nullptr;
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform* t = transform();
    const glm::mat4 world = glm::translate(glm::mat4(1.f), t->position()) * glm::mat4_cast(t->rotation());
    // Our view space looks down +Z; GL's looks down -Z: mirror the depth axis.
    return glm::scale(glm::mat4(1.f), Vector3(1.f, 1.f, -1.f)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect > 0.f ? aspect : 1.f, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, int w, int h) const {
    const float aspect = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.f;
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.f);
    const glm::vec4 clip = ProjectionMatrix(aspect) * view;
    // clip.w is the distance along the view, near 0 in the camera's own plane, where the division
    // would blow up.
    if (std::abs(clip.w) < 1e-6f) return {0.f, 0.f, -view.z};
    const float nx = clip.x / clip.w, ny = clip.y / clip.w;
    // Points behind the camera still get an x and y, so callers must check z.
    return {(nx * 0.5f + 0.5f) * static_cast<float>(w), (0.5f - ny * 0.5f) * static_cast<float>(h), -view.z};
}

}  // namespace engine
