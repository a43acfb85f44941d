/*
 * Sets a sea surface's reflection mode and texture size from the stored device class when it is
 * created, and sums the shared wave train for its height. Each surface lists itself on
 * construction and leaves on destruction, and main() picks from that list.
 */
#include "engine/render/WaterSurface.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/WaterWaves.h"
#include "engine/render/detail/MainOfKind.h"

namespace engine {

void WaterSurface::OnCreate() { ApplyDeviceClass(); }

void WaterSurface::ApplyDeviceClass() {
    switch (PrefStore::GetInt("LowerDvc")) {
        case 1:
            SetMode(Mode::Simple, 128);
            break;
        case 2:
            SetMode(Mode::Reflective, 256);
            break;
        default:
            SetMode(Mode::Reflective, 512);
            break;
    }
}

void WaterSurface::SetMode(Mode m, int texSize) {
    mode_ = m;
    textureSize_ = texSize;
}

float WaterSurface::level() const { return transform()->position().y; }

// The four amplitudes add up to 1, so the result stays within plus or minus waveHeight: 0.35 gives
// at most 35 cm either way.
float WaterSurface::HeightAt(float x, float z, float time) const {
    float h = 0.f;
    for (const WaterWave& w : WaterWaves()) {
        h += w.amplitude * std::sin((w.dirX * x + w.dirZ * z) * w.frequency + time * waveSpeed * w.speed);
    }
    return h * waveHeight;
}

WaterSurface::WaterSurface() { detail::AllOfKind<WaterSurface>().push_back(this); }
WaterSurface::~WaterSurface() { detail::Forget(this); }

WaterSurface* WaterSurface::main() { return detail::MainOfKind(detail::AllOfKind<WaterSurface>()); }

}  // namespace engine
