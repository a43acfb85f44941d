#pragma once
// The sea: a large surface at the object's height with moving waves and a
// fresnel look, following the camera across the plane. Its reflection
// quality follows the device class stored under "LowerDvc" when the
// surface is created: class 1 simple (sky only, 128-pixel textures), class 2
// reflective with 256-pixel textures, class 0 (and any other value)
// reflective with 512.
#include "engine/core/Component.h"

namespace engine {

class WaterSurface : public Component {
public:
    enum class Mode { Simple, Reflective };

    Vector4 deepColor{0.02f, 0.16f, 0.30f, 1.f};
    Vector4 shallowColor{0.05f, 0.34f, 0.48f, 1.f};
    float size = 2400.f;       // metres across
    float waveHeight = 0.35f;  // metres, crest above the mean
    float waveSpeed = 1.f;

    WaterSurface();
    ~WaterSurface() override;
    WaterSurface(const WaterSurface&) = delete;
    WaterSurface& operator=(const WaterSurface&) = delete;

    void OnCreate() override;

    Mode mode() const { return mode_; }
    int textureSize() const { return textureSize_; }
    // Reads the device class now (OnCreate does this too).
    void ApplyDeviceClass();
    void SetMode(Mode m, int texSize);

    float level() const;  // world height of the calm surface
    // Wave height above the calm surface at a world point and time.
    float HeightAt(float x, float z, float time) const;

    // The first active and enabled surface in the scenes' order.
    static WaterSurface* main();

private:
    Mode mode_ = Mode::Reflective;
    int textureSize_ = 512;
};

}  // namespace engine
