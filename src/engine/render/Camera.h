#pragma once
// A camera: vertical field of view (degrees), near and far clip planes. It
// looks along its transform's forward (+Z) with +X to the right of the
// picture and +Y up. The active camera is the enabled one with the highest
// depth (the first found among equals).
#include "engine/core/Component.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60.f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1500.f;
    float depth = 0.f;

    Camera();
    ~Camera() override;
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    // Asked by many components every frame: it looks through the cameras that
    // exist, not through the scene.
    static Camera* main();

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    // Pixel position of a world point on a screen of the given size: x from
    // the left, y from the top, z the distance along the view (negative
    // behind the camera).
    Vector3 WorldToScreenPoint(const Vector3& world, int screenWidth, int screenHeight) const;
};

}  // namespace engine
