#pragma once
// Private to engine/render: the pieces the content library is built from,
// one file a kind (ContentBoats.cpp, ContentMeshes.cpp for the course and
// props, ContentSprites.cpp); Content.cpp puts them together by name.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine::content_parts {

// A small fixed-seed generator for the shapes' irregularities.
struct Rng {
    uint32_t s;
    float Next() { return XorShift32Unit(s); }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

inline Material Mat(const Vector4& c, float shine = 0.2f, float glow = 0.f) {
    Material m;
    m.color = c;
    m.specular = shine;
    m.emission = glow;
    return m;
}

using V4 = Vector4;
const V4 kWhite{1.f, 1.f, 1.f, 1.f};

// The nitro's exhaust flame (ContentNitro.cpp).
MeshPtr NitroFlame();
std::vector<Material> NitroFlameMaterials();
MeshPtr SprayFan();
std::vector<Material> SprayFanMaterials();

// Boats: slots 0 paint, 1 accent, 2 deck, 3 glass, 4 metal. Each comes with
// the place of its rider's root (see ContentRider: the rider sits there).
std::vector<Material> BoatMaterials(const Vector4& paint, const Vector4& accent);
struct BoatModel {
    MeshPtr mesh;
    Vector3 rider{0.f};
};
BoatModel Boat(int index);  // the powerboats 1..8
BoatModel JetSki();         // with its rider modelled on (slots 3 suit, 4 helmet)
BoatModel TrafficBoat();

// The course and props.
MeshPtr Ramp(const std::string& name, float length, float width, float height);
MeshPtr Rail();
MeshPtr Buoy();
MeshPtr CourseMarker();
MeshPtr Crate();
MeshPtr Ring();
MeshPtr Rock(const std::string& name, uint32_t seed, float radius);
MeshPtr Island();
MeshPtr FinishArch();
MeshPtr Pad(const std::string& name);

// Sprites, painted when first drawn.
TexturePtr Tex(const std::string& name, std::function<Bitmap()> paint);
Bitmap Panel();
Bitmap Button();
Bitmap Icon(const std::string& name);
Bitmap Flag(const std::string& code);
Bitmap CountdownBadge(const std::string& what);
Bitmap SteeringWheel();
Bitmap Pedal(bool gas);
Bitmap NitroGauge(bool fill);
Bitmap Particle();
Bitmap CrateWood();
Bitmap Checker();

}  // namespace engine::content_parts
