#pragma once
// The wave train shared by the water shader and WaterSurface::HeightAt, so
// what floats on the water agrees with what is drawn.
#include <array>

namespace engine {

struct WaterWave {
    float dirX, dirZ;  // unit direction
    float frequency;   // radians per metre
    float speed;       // radians per second
    float amplitude;   // share of the wave height (the four add up to 1)
};

inline const std::array<WaterWave, 4>& WaterWaves() {
    static const std::array<WaterWave, 4> waves{{
        {0.80f, 0.60f, 0.21f, 1.10f, 0.40f},
        {-0.45f, 0.89f, 0.37f, 1.70f, 0.27f},
        {0.20f, -0.98f, 0.63f, 2.30f, 0.19f},
        {-0.93f, -0.37f, 1.10f, 3.10f, 0.14f},
    }};
    return waves;
}

}  // namespace engine
