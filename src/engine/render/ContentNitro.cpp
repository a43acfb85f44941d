// The nitro's look: a glowing exhaust flame cone and the flame particles
// blown back from a boat's stern while the boost burns; and the spray fan
// an AI boat throws up behind it (a mesh: nothing to simulate).
#include <cmath>

#include "engine/render/Content.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/detail/ContentParts.h"

namespace engine {

namespace content_parts {

// A cone along -Z from the nozzle (z = 0) to the tip; slot 0 the outer
// flame, slot 1 the hot core.
MeshPtr NitroFlame() {
    MeshBuilder b("NitroFlame", 2);
    const int kSides = 12;
    auto ring = [&](float z, float r) {
        std::vector<Vector3> pts;
        for (int i = 0; i < kSides; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kSides;
            pts.push_back({r * std::cos(a), r * std::sin(a), z});
        }
        return pts;
    };
    b.Loft({ring(0.f, 0.2f), ring(-0.35f, 0.24f), ring(-0.9f, 0.13f), ring(-1.6f, 0.01f)}, 0, 0);
    b.Loft({ring(-0.02f, 0.11f), ring(-0.3f, 0.12f), ring(-0.8f, 0.03f)}, 1, 1);
    return b.Build();
}

// Two see-through sheets of spray rising back and out from the stern (at the
// origin, the boat going +Z), and a low plume between them.
MeshPtr SprayFan() {
    MeshBuilder b("SprayFan", 1);
    for (float side : {-1.f, 1.f}) {
        const Vector3 a{side * 0.35f, 0.05f, 0.f}, c{side * 2.2f, 1.1f, -4.f}, d{side * 1.2f, 0.05f, -4.5f};
        b.Quad(a, {side * 0.6f, 0.6f, -0.6f}, c, d, 0, Vector3{side * 10.f, -5.f, 0.f});
    }
    b.Quad({-0.3f, 0.1f, 0.f}, {0.3f, 0.1f, 0.f}, {0.6f, 0.5f, -3.f}, {-0.6f, 0.5f, -3.f}, 0, {0.f, -5.f, 0.f});
    return b.Build();
}

std::vector<Material> SprayFanMaterials() {
    Material foam = Mat(Rgb255(240, 248, 255, 150), 0.1f);
    foam.emission = 0.4f;
    return {foam};
}

std::vector<Material> NitroFlameMaterials() {
    Material outer = Mat(Rgb255(255, 120, 30, 200));
    outer.emission = 1.f;
    Material core = Mat(Rgb255(170, 220, 255));
    core.emission = 1.f;
    return {outer, core};
}

}  // namespace content_parts

bool Content::ApplyEffect(const std::string& name, ParticleSystem& p) {
    if (name != "NitroFlames") return false;
    p.emissionRate = 140.f;
    p.maxParticles = 160;
    p.playOnAwake = true;
    p.loop = true;
    p.startLifetime = 0.3f;
    p.startSpeed = 9.f;
    p.startSize = 0.45f;
    p.endSize = 0.25f;
    p.spreadAngle = 7.f;
    p.gravity = -2.f;
    p.drag = 0.3f;
    p.additive = true;
    p.worldSpace = true;
    p.startColor = {1.f, 0.85f, 0.35f, 1.f};
    p.endColor = {1.f, 0.2f, 0.05f, 0.f};
    return true;
}

}  // namespace engine
