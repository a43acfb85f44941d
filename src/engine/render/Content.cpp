#include "engine/render/Content.h"

#include <cmath>
#include <functional>
#include <map>
#include <mutex>

#include "engine/core/GameObject.h"
#include "engine/render/ContentLife.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

struct Library {
    std::map<std::string, MeshPtr> meshes;
    std::map<std::string, std::vector<Material>> materials;
    std::map<std::string, TexturePtr> sprites;
};

// A small fixed-seed generator for the shapes' irregularities.
struct Rng {
    uint32_t s;
    float Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

Material Mat(const Vector4& c, float shine = 0.2f) {
    Material m;
    m.color = c;
    m.specular = shine;
    return m;
}

// ---------------------------------------------------------------- boats

struct HullShape {
    float length = 6.f, beam = 2.2f, deck = 0.6f, draft = 0.45f;
    float bowStart = 0.55f;  // share of the length where the bow starts narrowing
    float bowPower = 1.6f;   // how sharply it narrows
    float sheer = 0.25f;     // deck rise towards the bow
    float sternWidth = 1.f;  // share of the beam at the transom
};

std::vector<std::vector<Vector3>> HullSections(const HullShape& h, float xOffset = 0.f) {
    std::vector<std::vector<Vector3>> out;
    const int n = 12;
    for (int k = 0; k <= n; ++k) {
        const float t = static_cast<float>(k) / n;  // 0 stern .. 1 bow
        float w = h.beam * 0.5f;
        if (t < 0.15f) w *= Mathf::Lerp(h.sternWidth, 1.f, t / 0.15f);
        if (t > h.bowStart) w *= std::max(0.03f, 1.f - std::pow((t - h.bowStart) / (1.f - h.bowStart), h.bowPower));
        const float z = (t - 0.5f) * h.length;
        const float y = h.deck + h.sheer * t * t;
        const float keel = -h.draft * (1.f - 0.75f * t * t * t);
        const float chine = keel * 0.35f;
        out.push_back({{xOffset - w, y, z},
                       {xOffset - w * 0.92f, chine, z},
                       {xOffset, keel, z},
                       {xOffset + w * 0.92f, chine, z},
                       {xOffset + w, y, z},
                       {xOffset, y + 0.04f, z}});
    }
    return out;
}

void Hull(MeshBuilder& b, const HullShape& h, float x = 0.f) { b.Loft(HullSections(h, x), 0, 1); }

// A stripe along both sides just under the deck line.
void Stripe(MeshBuilder& b, const HullShape& h, float x = 0.f) {
    const float w = h.beam * 0.5f;
    const float len = h.length * h.bowStart;
    b.Box({x - w - 0.01f, h.deck - 0.12f, -h.length * 0.5f + len * 0.5f}, {0.04f, 0.12f, len}, 1);
    b.Box({x + w + 0.01f, h.deck - 0.12f, -h.length * 0.5f + len * 0.5f}, {0.04f, 0.12f, len}, 1);
}

void Windshield(MeshBuilder& b, float z, float width, float height, float deck) {
    b.Box({0.f, deck + height * 0.5f, z}, {width, height, 0.08f}, 3, {-30.f, 0.f, 0.f});
}

void Outboard(MeshBuilder& b, float x, float z, float deck) {
    b.Box({x, deck + 0.15f, z - 0.25f}, {0.45f, 0.7f, 0.5f}, 4);
    b.Box({x, deck - 0.45f, z - 0.35f}, {0.16f, 0.8f, 0.2f}, 4);
}

std::vector<Material> BoatMaterials(const Vector4& paint, const Vector4& accent) {
    return {Mat(paint, 0.5f), Mat(accent, 0.4f), Mat(Rgb255(235, 230, 220), 0.1f), Mat(Rgb255(60, 90, 120, 230), 0.9f),
            Mat(Rgb255(55, 58, 64), 0.6f)};
}

MeshPtr Boat(int index) {
    MeshBuilder b("Boat" + std::to_string(index), 5);
    HullShape h;
    switch (index) {
        case 1: {  // runabout: classic bow rider with a windshield
            Hull(b, h);
            Stripe(b, h);
            Windshield(b, 0.6f, 1.8f, 0.5f, h.deck);
            b.Box({0.f, h.deck + 0.25f, -0.8f}, {1.6f, 0.4f, 1.2f}, 2);
            Outboard(b, 0.f, -h.length * 0.5f, h.deck);
            break;
        }
        case 2: {  // offshore racer: long, narrow, needle bow, twin engines
            h.length = 8.5f;
            h.beam = 2.0f;
            h.bowStart = 0.35f;
            h.bowPower = 1.2f;
            h.deck = 0.5f;
            h.sheer = 0.1f;
            Hull(b, h);
            Stripe(b, h);
            b.Box({0.f, h.deck + 0.2f, -1.2f}, {1.3f, 0.35f, 2.0f}, 2);
            Windshield(b, 0.f, 1.4f, 0.35f, h.deck);
            Outboard(b, -0.45f, -h.length * 0.5f, h.deck);
            Outboard(b, 0.45f, -h.length * 0.5f, h.deck);
            break;
        }
        case 3: {  // catamaran: two slim hulls under a bridge deck and a wing
            HullShape s = h;
            s.length = 7.f;
            s.beam = 0.9f;
            s.bowStart = 0.4f;
            s.deck = 0.55f;
            Hull(b, s, -1.1f);
            Hull(b, s, 1.1f);
            b.Box({0.f, 0.65f, -0.3f}, {2.6f, 0.25f, 5.0f}, 1);
            b.Box({0.f, 0.95f, -0.8f}, {1.2f, 0.45f, 1.8f}, 2);
            Windshield(b, 0.3f, 1.2f, 0.4f, 0.8f);
            b.Box({0.f, 1.6f, -3.1f}, {2.8f, 0.08f, 0.6f}, 1);
            b.Box({-1.2f, 1.2f, -3.1f}, {0.08f, 0.8f, 0.5f}, 4);
            b.Box({1.2f, 1.2f, -3.1f}, {0.08f, 0.8f, 0.5f}, 4);
            break;
        }
        case 4: {  // hydroplane: flat wide wedge with sponsons and a tail fin
            h.length = 7.f;
            h.beam = 2.8f;
            h.draft = 0.2f;
            h.deck = 0.35f;
            h.bowStart = 0.75f;
            h.bowPower = 3.f;
            h.sheer = 0.f;
            Hull(b, h);
            b.Box({-1.35f, 0.15f, 1.8f}, {0.5f, 0.4f, 2.6f}, 1);
            b.Box({1.35f, 0.15f, 1.8f}, {0.5f, 0.4f, 2.6f}, 1);
            b.Sphere({0.f, 0.7f, -0.5f}, {0.45f, 0.35f, 0.8f}, 3);
            b.Box({0.f, 1.3f, -3.2f}, {0.1f, 1.4f, 0.9f}, 1, {-15.f, 0.f, 0.f});
            b.Box({0.f, 1.9f, -3.35f}, {1.8f, 0.08f, 0.5f}, 0);
            break;
        }
        case 5: {  // bass boat: low, wide, blunt bow, raised casting decks
            h.length = 5.8f;
            h.beam = 2.4f;
            h.deck = 0.45f;
            h.bowStart = 0.7f;
            h.bowPower = 2.5f;
            h.sheer = 0.05f;
            Hull(b, h);
            Stripe(b, h);
            b.Box({0.f, h.deck + 0.06f, 1.4f}, {1.9f, 0.12f, 1.4f}, 2);
            b.Box({0.f, h.deck + 0.3f, -0.2f}, {0.5f, 0.5f, 0.4f}, 4);
            b.Box({0.f, h.deck + 0.35f, -1.2f}, {0.5f, 0.3f, 0.5f}, 2);
            Outboard(b, 0.f, -h.length * 0.5f, h.deck);
            break;
        }
        case 6: {  // cabin cruiser: tall cabin with side windows and a flybridge rail
            h.length = 7.5f;
            h.beam = 2.6f;
            h.deck = 0.8f;
            h.sheer = 0.35f;
            Hull(b, h);
            Stripe(b, h);
            b.Box({0.f, h.deck + 0.55f, 0.f}, {2.0f, 1.1f, 3.0f}, 2);
            b.Box({-1.01f, h.deck + 0.7f, 0.f}, {0.04f, 0.4f, 2.4f}, 3);
            b.Box({1.01f, h.deck + 0.7f, 0.f}, {0.04f, 0.4f, 2.4f}, 3);
            b.Box({0.f, h.deck + 0.7f, 1.51f}, {1.7f, 0.45f, 0.04f}, 3);
            b.Box({0.f, h.deck + 1.15f, 0.f}, {2.1f, 0.1f, 3.2f}, 0);
            b.Cylinder({0.f, h.deck + 1.6f, -0.4f}, 0.05f, 0.9f, 6, 4);
            break;
        }
        case 7: {  // jet boat: short and stubby with a roll cage
            h.length = 5.f;
            h.beam = 2.3f;
            h.deck = 0.55f;
            h.bowStart = 0.6f;
            h.bowPower = 2.f;
            Hull(b, h);
            Stripe(b, h);
            for (float x : {-0.9f, 0.9f}) {
                b.Box({x, h.deck + 0.6f, 0.2f}, {0.1f, 1.2f, 0.1f}, 4);
                b.Box({x, h.deck + 0.6f, -1.3f}, {0.1f, 1.2f, 0.1f}, 4);
                b.Box({x, h.deck + 1.2f, -0.55f}, {0.1f, 0.1f, 1.6f}, 4);
            }
            b.Box({0.f, h.deck + 1.2f, 0.2f}, {1.9f, 0.1f, 0.1f}, 4);
            b.Box({0.f, h.deck + 1.2f, -1.3f}, {1.9f, 0.1f, 0.1f}, 4);
            b.Box({0.f, h.deck + 0.2f, -0.6f}, {1.6f, 0.4f, 1.0f}, 2);
            b.Cylinder({0.f, 0.3f, -2.6f}, 0.3f, 0.5f, 10, 4, {90.f, 0.f, 0.f});
            break;
        }
        default: {  // 8, stealth wedge: angular hull, canopy and twin fins
            h.length = 7.2f;
            h.beam = 2.4f;
            h.deck = 0.55f;
            h.bowStart = 0.2f;
            h.bowPower = 1.f;
            h.sheer = 0.f;
            Hull(b, h);
            b.Box({0.f, h.deck + 0.25f, -0.4f}, {1.1f, 0.45f, 2.2f}, 3, {-6.f, 0.f, 0.f});
            b.Box({-0.9f, h.deck + 0.6f, -3.f}, {0.08f, 1.0f, 0.9f}, 1, {-25.f, 0.f, 12.f});
            b.Box({0.9f, h.deck + 0.6f, -3.f}, {0.08f, 1.0f, 0.9f}, 1, {-25.f, 0.f, -12.f});
            b.Box({0.f, h.deck + 0.05f, -3.3f}, {2.2f, 0.1f, 0.4f}, 4);
            break;
        }
    }
    return b.Build();
}

MeshPtr JetSki() {
    MeshBuilder b("JetSki", 5);
    HullShape h;
    h.length = 3.f;
    h.beam = 1.1f;
    h.deck = 0.4f;
    h.draft = 0.3f;
    h.bowStart = 0.55f;
    h.sheer = 0.2f;
    Hull(b, h);
    b.Box({0.f, 0.55f, 0.9f}, {0.8f, 0.3f, 0.9f}, 1, {-12.f, 0.f, 0.f});    // hood
    b.Box({0.f, 0.62f, -0.35f}, {0.45f, 0.22f, 1.3f}, 2);                   // seat
    b.Cylinder({0.f, 0.95f, 0.55f}, 0.05f, 0.5f, 6, 4, {-30.f, 0.f, 0.f});  // steering column
    b.Cylinder({0.f, 1.15f, 0.65f}, 0.035f, 0.8f, 6, 4, {0.f, 0.f, 90.f});  // handlebar
    // Rider: legs, torso, arms reaching the bar, helmet.
    b.Box({-0.18f, 0.8f, -0.2f}, {0.16f, 0.18f, 0.7f}, 3);
    b.Box({0.18f, 0.8f, -0.2f}, {0.16f, 0.18f, 0.7f}, 3);
    b.Box({-0.2f, 0.55f, 0.15f}, {0.14f, 0.5f, 0.16f}, 3);
    b.Box({0.2f, 0.55f, 0.15f}, {0.14f, 0.5f, 0.16f}, 3);
    b.Box({0.f, 1.25f, -0.3f}, {0.5f, 0.7f, 0.3f}, 3, {15.f, 0.f, 0.f});
    b.Box({-0.3f, 1.3f, 0.2f}, {0.12f, 0.12f, 0.75f}, 3, {20.f, 0.f, 0.f});
    b.Box({0.3f, 1.3f, 0.2f}, {0.12f, 0.12f, 0.75f}, 3, {20.f, 0.f, 0.f});
    b.Sphere({0.f, 1.8f, -0.15f}, {0.17f, 0.19f, 0.19f}, 4, 6, 10);
    b.Box({0.f, 1.82f, 0.02f}, {0.26f, 0.08f, 0.06f}, 3);  // visor
    return b.Build();
}

// ---------------------------------------------------------------- course

MeshPtr Ramp(const std::string& name, float length, float width, float height) {
    MeshBuilder b(name, 2);
    const float hw = width * 0.5f, hl = length * 0.5f;
    const Vector3 inside(0.f, height * 0.3f, 0.f);
    const Vector3 a(-hw, 0.f, -hl), c(hw, 0.f, -hl), tl(-hw, height, hl), tr(hw, height, hl), bl(-hw, 0.f, hl),
        br(hw, 0.f, hl);
    b.Quad(a, c, tr, tl, 0, inside);    // running surface, rising along +Z
    b.Quad(bl, br, tr, tl, 1, inside);  // back wall
    b.Tri(a, bl, tl, 1, inside);
    b.Tri(c, br, tr, 1, inside);
    b.Quad(a, c, br, bl, 1, inside);
    // Chevrons on the surface.
    for (int i = 0; i < 3; ++i) {
        const float t = 0.2f + 0.25f * static_cast<float>(i);
        const float z = -hl + t * length, y = t * height + 0.03f;
        b.Box({0.f, y, z}, {width * 0.7f, 0.04f, length * 0.05f}, 1,
              {-std::atan2(height, length) * Mathf::Rad2Deg, 0.f, 0.f});
    }
    return b.Build();
}

MeshPtr Rail() {
    MeshBuilder b("Rail", 2);
    b.Cylinder({0.f, 1.5f, 0.f}, 0.12f, 20.f, 8, 0, {90.f, 0.f, 0.f});
    for (float z : {-9.f, -3.f, 3.f, 9.f}) b.Box({0.f, 0.75f, z}, {0.15f, 1.5f, 0.15f}, 1);
    return b.Build();
}

MeshPtr Buoy() {
    MeshBuilder b("Buoy", 3);
    b.Cylinder({0.f, 0.4f, 0.f}, 0.6f, 0.8f, 12, 0);
    b.Cylinder({0.f, 1.2f, 0.f}, 0.45f, 0.8f, 12, 1, {0.f, 0.f, 0.f}, 0.1f);
    b.Sphere({0.f, 1.75f, 0.f}, Vector3(0.15f), 2, 4, 8);
    return b.Build();
}

MeshPtr CourseMarker() {
    MeshBuilder b("CourseMarker", 3);
    b.Cylinder({0.f, 0.3f, 0.f}, 0.7f, 0.6f, 10, 2);
    b.Cylinder({0.f, 2.6f, 0.f}, 0.08f, 4.2f, 6, 2);
    b.Box({0.f, 4.f, 0.5f}, {0.05f, 1.0f, 1.0f}, 0);
    b.Box({0.f, 3.2f, 0.5f}, {0.05f, 0.5f, 1.0f}, 1);
    return b.Build();
}

MeshPtr Crate() {
    MeshBuilder b("Crate", 1);
    b.Box({0.f, 0.5f, 0.f}, Vector3(1.f), 0);
    return b.Build();
}

MeshPtr Ring() {
    MeshBuilder b("Ring", 1);
    b.Torus({0.f, 0.f, 0.f}, 3.f, 0.3f, 24, 8, 0);
    return b.Build();
}

MeshPtr Rock(const std::string& name, uint32_t seed, float radius) {
    MeshBuilder b(name, 1);
    Rng r{seed};
    const int rings = 5, segs = 8;
    std::vector<std::vector<Vector3>> p(rings + 1, std::vector<Vector3>(segs));
    for (int i = 0; i <= rings; ++i)
        for (int j = 0; j < segs; ++j) {
            const float th = static_cast<float>(i) / rings * Mathf::PI * 0.62f;
            const float ph = static_cast<float>(j) / segs * 2.f * Mathf::PI;
            const float k = radius * r.Range(0.75f, 1.2f);
            p[static_cast<size_t>(i)][static_cast<size_t>(j)] =
                Vector3(std::sin(th) * std::cos(ph) * k, std::cos(th) * k * 0.8f - radius * 0.25f,
                        std::sin(th) * std::sin(ph) * k);
        }
    const Vector3 inside(0.f, 0.f, 0.f);
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segs; ++j) {
            const size_t a = static_cast<size_t>(i), c = static_cast<size_t>(i + 1);
            const size_t j0 = static_cast<size_t>(j), j1 = static_cast<size_t>((j + 1) % segs);
            b.Tri(p[a][j0], p[a][j1], p[c][j1], 0, inside);
            b.Tri(p[a][j0], p[c][j1], p[c][j0], 0, inside);
        }
    return b.Build();
}

MeshPtr Island() {
    MeshBuilder b("Island", 4);
    Rng r{0x15A11Du};
    const int segs = 16;
    std::vector<Vector3> shore, mid, top;
    for (int j = 0; j < segs; ++j) {
        const float ph = static_cast<float>(j) / segs * 2.f * Mathf::PI;
        const float k = r.Range(0.85f, 1.15f);
        shore.push_back({std::cos(ph) * 40.f * k, -1.f, std::sin(ph) * 40.f * k});
        mid.push_back({std::cos(ph) * 30.f * k, 1.2f, std::sin(ph) * 30.f * k});
        top.push_back({std::cos(ph) * 16.f * k, r.Range(5.f, 8.f), std::sin(ph) * 16.f * k});
    }
    const Vector3 in(0.f, -5.f, 0.f);
    for (int j = 0; j < segs; ++j) {
        const size_t a = static_cast<size_t>(j), c = static_cast<size_t>((j + 1) % segs);
        b.Quad(shore[a], shore[c], mid[c], mid[a], 0, in);  // sand
        b.Quad(mid[a], mid[c], top[c], top[a], 1, in);      // grass
        b.Tri(top[a], top[c], Vector3(0.f, 10.f, 0.f), 1, in);
    }
    // Three palms.
    for (int i = 0; i < 3; ++i) {
        const float a = static_cast<float>(i) * 2.1f;
        const Vector3 base(std::cos(a) * 20.f, 2.f, std::sin(a) * 20.f);
        b.Cylinder(base + Vector3(0.f, 4.f, 0.f), 0.35f, 8.f, 6, 2, {0.f, 0.f, 8.f}, 0.25f);
        for (int k = 0; k < 5; ++k)
            b.Box(base + Vector3(-0.6f, 8.2f, 0.f), {0.15f, 0.1f, 3.5f}, 3, {20.f, static_cast<float>(k) * 72.f, 0.f});
    }
    return b.Build();
}

MeshPtr FinishArch() {
    MeshBuilder b("FinishArch", 3);
    b.Box({-12.f, 5.f, 0.f}, {1.4f, 10.f, 1.4f}, 0);
    b.Box({12.f, 5.f, 0.f}, {1.4f, 10.f, 1.4f}, 0);
    b.Box({0.f, 10.5f, 0.f}, {26.f, 2.2f, 1.2f}, 1);  // banner (checker texture)
    b.Box({0.f, 12.f, 0.f}, {26.f, 0.5f, 1.4f}, 2);
    return b.Build();
}

MeshPtr Pad(const std::string& name) {
    MeshBuilder b(name, 2);
    b.Box({0.f, 0.1f, 0.f}, {6.f, 0.2f, 8.f}, 0);
    for (int i = 0; i < 3; ++i) {
        const float z = -2.5f + 2.5f * static_cast<float>(i);
        b.Box({-1.2f, 0.22f, z}, {2.6f, 0.05f, 0.5f}, 1, {0.f, -35.f, 0.f});
        b.Box({1.2f, 0.22f, z}, {2.6f, 0.05f, 0.5f}, 1, {0.f, 35.f, 0.f});
    }
    return b.Build();
}

// ---------------------------------------------------------------- sprites

using V4 = Vector4;
const V4 kWhite{1.f, 1.f, 1.f, 1.f};

// Painted when first drawn.
TexturePtr Tex(const std::string& name, std::function<Bitmap()> paint) {
    return std::make_shared<Texture>(name, std::move(paint));
}

Bitmap Panel() {
    Bitmap img(128, 128);
    img.Paint(V4(0.03f, 0.08f, 0.16f, 0.86f),
              [](float x, float y) { return Sdf::RoundedBox(x, y, 64, 64, 63, 63, 18); });
    img.Paint(V4(0.35f, 0.75f, 1.f, 0.9f),
              [](float x, float y) { return std::fabs(Sdf::RoundedBox(x, y, 64, 64, 60, 60, 15)) - 1.5f; });
    return img;
}

Bitmap Button() {
    Bitmap img(128, 64);
    for (int y = 0; y < 64; ++y) {
        const float t = static_cast<float>(y) / 63.f;
        const V4 c(0.98f - 0.1f * t, 0.62f - 0.2f * t, 0.1f, 1.f);
        img.Paint(c, [y](float x, float yy) {
            if (static_cast<int>(yy) != y) return 1.f;
            return Sdf::RoundedBox(x, yy, 64, 32, 63, 31, 16);
        });
    }
    img.Paint(V4(1.f, 1.f, 1.f, 0.8f),
              [](float x, float y) { return std::fabs(Sdf::RoundedBox(x, y, 64, 32, 61, 29, 14)) - 1.f; });
    return img;
}

Bitmap Icon(const std::string& name) {
    Bitmap img(64, 64);
    auto paint = [&](auto&& f) { img.Paint(kWhite, f); };
    auto poly = [](std::vector<Vector2> p) { return [p](float x, float y) { return Sdf::Polygon(x, y, p); }; };
    if (name == "coin") {
        img.Paint(Rgb255(250, 200, 40), [](float x, float y) { return Sdf::Circle(x, y, 32, 32, 28); });
        img.Paint(Rgb255(200, 140, 20),
                  [](float x, float y) { return std::fabs(Sdf::Circle(x, y, 32, 32, 21)) - 2.f; });
    } else if (name == "star" || name == "trophy") {
        std::vector<Vector2> p;
        for (int i = 0; i < 10; ++i) {
            const float a = static_cast<float>(i) / 10.f * 2.f * Mathf::PI - Mathf::PI / 2.f;
            const float r = i % 2 ? 12.f : 29.f;
            p.push_back({32.f + std::cos(a) * r, 33.f + std::sin(a) * r});
        }
        img.Paint(name == "star" ? Rgb255(255, 215, 60) : Rgb255(240, 180, 40), poly(p));
    } else if (name == "settings") {
        paint([](float x, float y) {
            const float a = std::atan2(y - 32.f, x - 32.f);
            const float teeth = std::cos(a * 8.f) > 0.3f ? 28.f : 22.f;
            return std::max(Sdf::Circle(x, y, 32, 32, teeth), -Sdf::Circle(x, y, 32, 32, 9));
        });
    } else if (name == "sound" || name == "vibration") {
        if (name == "sound") {
            paint(poly({{10, 24}, {22, 24}, {36, 10}, {36, 54}, {22, 40}, {10, 40}}));
            paint([](float x, float y) { return x < 40.f ? 1.f : std::fabs(Sdf::Circle(x, y, 34, 32, 18)) - 2.5f; });
        } else {
            paint([](float x, float y) { return std::fabs(Sdf::RoundedBox(x, y, 32, 32, 12, 22, 4)) - 3.f; });
            for (float dx : {-22.f, 22.f})
                paint([dx](float x, float y) { return Sdf::Segment(x, y, 32 + dx, 20, 32 + dx, 44, 2.5f); });
        }
    } else if (name == "music") {
        paint([](float x, float y) { return Sdf::Circle(x, y, 22, 48, 9); });
        paint([](float x, float y) { return Sdf::Segment(x, y, 30, 48, 30, 10, 2.5f); });
        paint([](float x, float y) { return Sdf::Segment(x, y, 30, 11, 46, 18, 3.5f); });
    } else if (name == "pause") {
        paint([](float x, float y) { return Sdf::RoundedBox(x, y, 22, 32, 6, 22, 2); });
        paint([](float x, float y) { return Sdf::RoundedBox(x, y, 42, 32, 6, 22, 2); });
    } else if (name == "play" || name == "next" || name == "right") {
        paint(poly({{18, 10}, {52, 32}, {18, 54}}));
    } else if (name == "back" || name == "left") {
        paint(poly({{46, 10}, {12, 32}, {46, 54}}));
    } else if (name == "home") {
        paint(poly({{32, 8}, {58, 32}, {50, 32}, {50, 56}, {14, 56}, {14, 32}, {6, 32}}));
    } else if (name == "restart") {
        paint([](float x, float y) {
            return (x > 32.f && y < 32.f) ? 1.f : std::fabs(Sdf::Circle(x, y, 32, 32, 20)) - 4.f;
        });
        paint(poly({{32, 4}, {46, 12}, {32, 22}}));
    } else if (name == "close") {
        paint([](float x, float y) { return Sdf::Segment(x, y, 14, 14, 50, 50, 5.f); });
        paint([](float x, float y) { return Sdf::Segment(x, y, 50, 14, 14, 50, 5.f); });
    } else if (name == "check") {
        paint([](float x, float y) {
            return std::min(Sdf::Segment(x, y, 12, 34, 26, 48, 5.f), Sdf::Segment(x, y, 26, 48, 52, 16, 5.f));
        });
    } else if (name == "lock") {
        img.Paint(Rgb255(250, 200, 60), [](float x, float y) { return Sdf::RoundedBox(x, y, 32, 42, 20, 16, 4); });
        img.Paint(Rgb255(220, 220, 230),
                  [](float x, float y) { return y > 30.f ? 1.f : std::fabs(Sdf::Circle(x, y, 32, 28, 13)) - 3.5f; });
        img.Paint(Rgb255(90, 60, 20), [](float x, float y) { return Sdf::Circle(x, y, 32, 40, 4); });
        img.Paint(Rgb255(90, 60, 20), [](float x, float y) { return Sdf::Segment(x, y, 32, 40, 32, 50, 2.f); });
    } else if (name == "video") {
        paint([](float x, float y) { return Sdf::RoundedBox(x, y, 26, 32, 18, 14, 3); });
        paint(poly({{44, 32}, {60, 20}, {60, 44}}));
    } else if (name == "gift") {
        img.Paint(Rgb255(230, 60, 70), [](float x, float y) { return Sdf::RoundedBox(x, y, 32, 40, 22, 16, 2); });
        img.Paint(Rgb255(230, 60, 70), [](float x, float y) { return Sdf::RoundedBox(x, y, 32, 20, 25, 5, 2); });
        img.Paint(Rgb255(255, 220, 80), [](float x, float y) { return Sdf::RoundedBox(x, y, 32, 36, 4, 22, 0); });
    }
    return img;
}

Bitmap Flag(const std::string& code) {
    const int w = 96, h = 64;
    Bitmap img(w, h);
    auto band = [&](int i, int n, const V4& c, bool vertical) {
        if (vertical)
            img.FillRect(w * i / n, 0, w * (i + 1) / n - w * i / n, h, c);
        else
            img.FillRect(0, h * i / n, w, h * (i + 1) / n - h * i / n, c);
    };
    auto star = [&](float cx, float cy, float r, const V4& c) {
        std::vector<Vector2> p;
        for (int i = 0; i < 10; ++i) {
            const float a = static_cast<float>(i) / 10.f * 2.f * Mathf::PI - Mathf::PI / 2.f;
            const float rr = i % 2 ? r * 0.4f : r;
            p.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
        }
        img.Paint(c, [p](float x, float y) { return Sdf::Polygon(x, y, p); });
    };
    if (code == "en") {
        img.FillRect(0, 0, w, h, Rgb255(1, 33, 105));
        for (const V4& c : {kWhite, Rgb255(200, 16, 46)}) {
            const float hw = c == kWhite ? 6.f : 2.5f;
            img.Paint(c, [=](float x, float y) { return Sdf::Segment(x, y, 0, 0, 96, 64, hw); });
            img.Paint(c, [=](float x, float y) { return Sdf::Segment(x, y, 96, 0, 0, 64, hw); });
        }
        img.FillRect(38, 0, 20, h, kWhite);
        img.FillRect(0, 22, w, 20, kWhite);
        img.FillRect(42, 0, 12, h, Rgb255(200, 16, 46));
        img.FillRect(0, 26, w, 12, Rgb255(200, 16, 46));
    } else if (code == "zh") {
        img.FillRect(0, 0, w, h, Rgb255(222, 41, 16));
        star(16, 16, 10, Rgb255(255, 222, 0));
        star(32, 6, 3.5f, Rgb255(255, 222, 0));
        star(38, 13, 3.5f, Rgb255(255, 222, 0));
        star(38, 22, 3.5f, Rgb255(255, 222, 0));
        star(32, 29, 3.5f, Rgb255(255, 222, 0));
    } else if (code == "de") {
        band(0, 3, Rgb255(0, 0, 0), false);
        band(1, 3, Rgb255(221, 0, 0), false);
        band(2, 3, Rgb255(255, 206, 0), false);
    } else if (code == "es") {
        img.FillRect(0, 0, w, h, Rgb255(170, 21, 27));
        img.FillRect(0, 16, w, 32, Rgb255(241, 191, 0));
    } else if (code == "fr") {
        band(0, 3, Rgb255(0, 85, 164), true);
        band(1, 3, kWhite, true);
        band(2, 3, Rgb255(239, 65, 53), true);
    } else if (code == "hi") {
        band(0, 3, Rgb255(255, 153, 51), false);
        band(1, 3, kWhite, false);
        band(2, 3, Rgb255(19, 136, 8), false);
        img.Paint(Rgb255(0, 0, 128), [](float x, float y) { return std::fabs(Sdf::Circle(x, y, 48, 32, 8)) - 1.2f; });
        for (int i = 0; i < 12; ++i) {
            const float a = static_cast<float>(i) / 12.f * 2.f * Mathf::PI;
            img.Paint(Rgb255(0, 0, 128), [a](float x, float y) {
                return Sdf::Segment(x, y, 48, 32, 48 + std::cos(a) * 8.f, 32 + std::sin(a) * 8.f, 0.5f);
            });
        }
    } else if (code == "ja") {
        img.FillRect(0, 0, w, h, kWhite);
        img.Paint(Rgb255(188, 0, 45), [](float x, float y) { return Sdf::Circle(x, y, 48, 32, 19); });
    } else if (code == "pt") {
        img.FillRect(0, 0, w, h, Rgb255(255, 0, 0));
        img.FillRect(0, 0, 38, h, Rgb255(0, 102, 0));
        img.Paint(Rgb255(255, 255, 0), [](float x, float y) { return std::fabs(Sdf::Circle(x, y, 38, 32, 14)) - 2.f; });
        img.Paint(kWhite, [](float x, float y) { return Sdf::RoundedBox(x, y, 38, 32, 7, 9, 3); });
        img.Paint(Rgb255(200, 0, 0),
                  [](float x, float y) { return std::fabs(Sdf::RoundedBox(x, y, 38, 32, 7, 9, 3)) - 1.f; });
    }
    return img;
}

Bitmap SteeringWheel() {
    Bitmap img(256, 256);
    const V4 dark(0.12f, 0.12f, 0.14f, 0.92f), grip(0.85f, 0.85f, 0.9f, 0.95f);
    img.Paint(dark, [](float x, float y) { return std::fabs(Sdf::Circle(x, y, 128, 128, 108)) - 16.f; });
    img.Paint(grip, [](float x, float y) { return std::fabs(Sdf::Circle(x, y, 128, 128, 108)) - 4.f; });
    for (const Vector2 end : {Vector2(24, 140), Vector2(232, 140), Vector2(128, 236)})
        img.Paint(dark, [end](float x, float y) { return Sdf::Segment(x, y, 128, 128, end.x, end.y, 14.f); });
    img.Paint(dark, [](float x, float y) { return Sdf::Circle(x, y, 128, 128, 34); });
    img.Paint(Rgb255(230, 60, 50), [](float x, float y) { return Sdf::RoundedBox(x, y, 128, 22, 8, 12, 3); });
    return img;
}

Bitmap Pedal(bool gas) {
    Bitmap img(96, 160);
    const V4 body = gas ? Rgb255(60, 190, 80, 235) : Rgb255(210, 60, 55, 235);
    img.Paint(Rgb255(30, 30, 34, 235), [](float x, float y) { return Sdf::RoundedBox(x, y, 48, 80, 46, 78, 14); });
    img.Paint(body, [](float x, float y) { return Sdf::RoundedBox(x, y, 48, 80, 38, 70, 10); });
    for (int i = 0; i < 5; ++i) {
        const float y0 = 30.f + 25.f * static_cast<float>(i);
        img.Paint(V4(0.f, 0.f, 0.f, 0.35f), [y0](float x, float y) { return Sdf::RoundedBox(x, y, 48, y0, 28, 3, 2); });
    }
    return img;
}

Bitmap NitroGauge(bool fill) {
    Bitmap img(128, 128);
    if (!fill) {
        img.Paint(V4(0.05f, 0.05f, 0.1f, 0.85f), [](float x, float y) { return Sdf::Circle(x, y, 64, 64, 62); });
        img.Paint(V4(0.3f, 0.8f, 1.f, 1.f),
                  [](float x, float y) { return std::fabs(Sdf::Circle(x, y, 64, 64, 58)) - 2.f; });
        // Flame mark in the middle.
        img.Paint(V4(0.4f, 0.85f, 1.f, 1.f), [](float x, float y) {
            return Sdf::Polygon(x, y, {{64, 30}, {80, 64}, {72, 92}, {64, 80}, {56, 92}, {48, 64}});
        });
    } else {
        img.Paint(V4(0.2f, 0.9f, 1.f, 1.f),
                  [](float x, float y) { return std::fabs(Sdf::Circle(x, y, 64, 64, 50)) - 7.f; });
    }
    return img;
}

Bitmap Particle() {
    Bitmap img(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const float d = std::hypot(static_cast<float>(x) - 15.5f, static_cast<float>(y) - 15.5f) / 16.f;
            const float a = std::clamp(1.f - d, 0.f, 1.f);
            img.Set(x, y, {255, 255, 255, static_cast<uint8_t>(a * a * 255.f)});
        }
    return img;
}

Bitmap CrateWood() {
    Bitmap img(64, 64, Rgba{176, 122, 64, 255});
    Rng r{0xC8A7Eu};
    for (int y = 0; y < 64; ++y) {
        const float grain = 0.9f + 0.1f * std::sin(static_cast<float>(y) * 0.9f + r.Range(0.f, 0.4f));
        for (int x = 0; x < 64; ++x) {
            Rgba c = img.At(x, y);
            c.r = static_cast<uint8_t>(c.r * grain);
            c.g = static_cast<uint8_t>(c.g * grain);
            c.b = static_cast<uint8_t>(c.b * grain);
            img.Set(x, y, c);
        }
    }
    const V4 dark = Rgb255(110, 70, 30);
    img.FillRect(0, 0, 64, 6, dark);
    img.FillRect(0, 58, 64, 6, dark);
    img.FillRect(0, 0, 6, 64, dark);
    img.FillRect(58, 0, 6, 64, dark);
    img.Paint(dark, [](float x, float y) { return Sdf::Segment(x, y, 6, 6, 58, 58, 3.f); });
    return img;
}

Bitmap Checker() {
    Bitmap img(128, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 128; ++x) {
            const bool white = ((x / 8) + (y / 8)) % 2 == 0;
            img.Set(x, y, white ? Rgba{245, 245, 245, 255} : Rgba{20, 20, 20, 255});
        }
    return img;
}

void Add(Library& lib, const std::string& name, MeshPtr mesh, std::vector<Material> mats) {
    lib.meshes[name] = std::move(mesh);
    lib.materials[name] = std::move(mats);
}

Library BuildLibrary() {
    Library lib;
    const V4 paints[8][2] = {
        {Rgb255(220, 40, 40), Rgb255(250, 250, 250)}, {Rgb255(250, 200, 30), Rgb255(30, 30, 30)},
        {Rgb255(30, 110, 220), Rgb255(250, 140, 20)}, {Rgb255(240, 240, 240), Rgb255(220, 30, 60)},
        {Rgb255(40, 160, 80), Rgb255(240, 220, 60)},  {Rgb255(245, 245, 240), Rgb255(20, 60, 130)},
        {Rgb255(250, 110, 20), Rgb255(40, 40, 40)},   {Rgb255(50, 50, 60), Rgb255(0, 220, 200)},
    };
    for (int i = 1; i <= 8; ++i)
        Add(lib, "Boat" + std::to_string(i), Boat(i), BoatMaterials(paints[i - 1][0], paints[i - 1][1]));
    auto jet = JetSki();
    std::vector<Material> jetMats{Mat(Rgb255(30, 200, 90), 0.5f), Mat(Rgb255(20, 20, 24), 0.4f),
                                  Mat(Rgb255(40, 40, 45), 0.1f), Mat(Rgb255(30, 60, 160), 0.2f),
                                  Mat(Rgb255(240, 240, 240), 0.7f)};
    Add(lib, "Boat9", jet, jetMats);
    Add(lib, "JetSki", jet, jetMats);
    const V4 ai[4] = {Rgb255(150, 50, 200), Rgb255(0, 170, 170), Rgb255(200, 90, 140), Rgb255(120, 120, 130)};
    for (int i = 1; i <= 4; ++i)
        Add(lib, "AIBoat" + std::to_string(i), lib.meshes["Boat" + std::to_string(i == 4 ? 7 : i * 2 - 1)],
            BoatMaterials(ai[i - 1], Rgb255(240, 240, 240)));
    {
        MeshBuilder b("TrafficBoat", 5);
        HullShape h;
        h.length = 9.f;
        h.beam = 3.f;
        h.deck = 0.9f;
        h.bowStart = 0.6f;
        Hull(b, h);
        b.Box({0.f, 2.f, -1.5f}, {2.2f, 2.f, 2.5f}, 2);
        b.Box({0.f, 2.4f, -0.24f}, {1.9f, 0.6f, 0.04f}, 3);
        b.Cylinder({0.f, 4.f, -1.5f}, 0.08f, 2.f, 6, 4);
        Add(lib, "TrafficBoat", b.Build(), BoatMaterials(Rgb255(40, 90, 160), Rgb255(250, 250, 250)));
    }
    Add(lib, "Ramp", Ramp("Ramp", 14.f, 7.f, 3.f), {Mat(Rgb255(240, 160, 30)), Mat(Rgb255(40, 40, 45))});
    Add(lib, "RampSmall", Ramp("RampSmall", 8.f, 5.f, 1.6f), {Mat(Rgb255(240, 200, 40)), Mat(Rgb255(40, 40, 45))});
    Add(lib, "Rail", Rail(), {Mat(Rgb255(200, 210, 220), 0.9f), Mat(Rgb255(60, 60, 70))});
    Add(lib, "Buoy", Buoy(), {Mat(Rgb255(230, 40, 30)), Mat(Rgb255(245, 245, 245)), Mat(Rgb255(255, 220, 60))});
    Add(lib, "CourseMarker", CourseMarker(),
        {Mat(Rgb255(255, 120, 0)), Mat(Rgb255(250, 250, 250)), Mat(Rgb255(60, 60, 60))});
    {
        Material wood = Mat(kWhite, 0.05f);
        wood.texture = Tex("crate", CrateWood);
        Add(lib, "Crate", Crate(), {wood});
        lib.sprites["crate"] = wood.texture;
    }
    Add(lib, "Ring", Ring(), {Mat(Rgb255(255, 200, 40), 0.8f)});
    Add(lib, "Island", Island(),
        {Mat(Rgb255(225, 205, 150), 0.05f), Mat(Rgb255(70, 150, 60), 0.05f), Mat(Rgb255(120, 85, 50)),
         Mat(Rgb255(40, 130, 50))});
    Add(lib, "Rock", Rock("Rock", 0x50C4u, 4.f), {Mat(Rgb255(120, 115, 110), 0.05f)});
    Add(lib, "ShoreRock1", Rock("ShoreRock1", 0x51A3u, 2.2f), {Mat(Rgb255(105, 100, 96), 0.05f)});
    Add(lib, "ShoreRock2", Rock("ShoreRock2", 0x77E1u, 6.5f), {Mat(Rgb255(128, 120, 108), 0.05f)});
    Add(lib, "ShoreRock3", Rock("ShoreRock3", 0x9B07u, 3.4f), {Mat(Rgb255(92, 96, 100), 0.05f)});
    {
        Material banner = Mat(kWhite, 0.1f);
        banner.texture = Tex("checker", Checker);
        lib.sprites["checker"] = banner.texture;
        Add(lib, "FinishArch", FinishArch(), {Mat(Rgb255(220, 30, 40)), banner, Mat(Rgb255(250, 250, 250))});
    }
    Add(lib, "JumpPad", Pad("JumpPad"), {Mat(Rgb255(40, 40, 50)), Mat(Rgb255(60, 230, 90))});
    {
        auto nitroMats = std::vector<Material>{Mat(Rgb255(30, 30, 60)), Mat(Rgb255(40, 200, 255))};
        nitroMats[1].emission = 0.8f;
        Add(lib, "NitroPad", Pad("NitroPad"), nitroMats);
    }
    {
        MeshBuilder cube("Cube", 1);
        cube.Box({0.f, 0.f, 0.f}, Vector3(1.f), 0);
        Add(lib, "Cube", cube.Build(), {Mat(kWhite)});
        MeshBuilder sph("Sphere", 1);
        sph.Sphere({0.f, 0.f, 0.f}, Vector3(0.5f), 0, 8, 14);
        Add(lib, "Sphere", sph.Build(), {Mat(kWhite)});
        MeshBuilder cyl("Cylinder", 1);
        cyl.Cylinder({0.f, 0.f, 0.f}, 0.5f, 2.f, 14, 0);
        Add(lib, "Cylinder", cyl.Build(), {Mat(kWhite)});
        MeshBuilder pl("Plane", 1);
        pl.Quad({-5.f, 0.f, -5.f}, {5.f, 0.f, -5.f}, {5.f, 0.f, 5.f}, {-5.f, 0.f, 5.f}, 0, {0.f, -1.f, 0.f});
        Add(lib, "Plane", pl.Build(), {Mat(kWhite)});
    }

    lib.sprites["panel"] = Tex("panel", Panel);
    lib.sprites["button"] = Tex("button", Button);
    lib.sprites["buttonRound"] = Tex("buttonRound", [] {
        Bitmap round(64, 64);
        round.Paint(Rgb255(250, 150, 30), [](float x, float y) { return Sdf::Circle(x, y, 32, 32, 30); });
        round.Paint(V4(1.f, 1.f, 1.f, 0.8f),
                    [](float x, float y) { return std::fabs(Sdf::Circle(x, y, 32, 32, 28)) - 1.f; });
        return round;
    });
    lib.sprites["white"] = std::make_shared<Texture>("white", Bitmap(4, 4, Rgba{255, 255, 255, 255}), false);
    lib.sprites["particle"] = Tex("particle", Particle);
    for (const char* icon :
         {"coin", "star", "settings", "sound", "music", "vibration", "pause", "play",  "home", "restart",
          "next", "back", "left",     "right", "close", "check",     "lock",  "video", "gift", "trophy"})
        lib.sprites[icon] = Tex(icon, [name = std::string(icon)] { return Icon(name); });
    for (const std::string& f : Content::FlagNames())
        lib.sprites[f] = Tex(f, [code = f.substr(5)] { return Flag(code); });
    lib.sprites["steeringWheel"] = Tex("steeringWheel", SteeringWheel);
    lib.sprites["pedalGas"] = Tex("pedalGas", [] { return Pedal(true); });
    lib.sprites["pedalBrake"] = Tex("pedalBrake", [] { return Pedal(false); });
    lib.sprites["nitroGauge"] = Tex("nitroGauge", [] { return NitroGauge(false); });
    lib.sprites["nitroFill"] = Tex("nitroFill", [] { return NitroGauge(true); });
    AddLifeContent(lib.meshes, lib.materials, lib.sprites);
    return lib;
}

Library& Lib() {
    static Library lib = BuildLibrary();
    return lib;
}

}  // namespace

const std::vector<std::string>& Content::FlagNames() {
    static const std::vector<std::string> names{"flag_en", "flag_zh", "flag_de", "flag_es",
                                                "flag_fr", "flag_hi", "flag_ja", "flag_pt"};
    return names;
}

void Content::Build() { (void)Lib(); }

MeshPtr Content::Mesh(const std::string& name) {
    auto& m = Lib().meshes;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
}

TexturePtr Content::Sprite(const std::string& name) {
    auto& s = Lib().sprites;
    auto it = s.find(name);
    return it == s.end() ? nullptr : it->second;
}

std::vector<Material> Content::Materials(const std::string& meshName) {
    auto& m = Lib().materials;
    auto it = m.find(meshName);
    return it == m.end() ? std::vector<Material>{} : it->second;
}

std::vector<std::string> Content::MeshNames() {
    std::vector<std::string> out;
    for (const auto& [k, v] : Lib().meshes) out.push_back(k);
    return out;
}

std::vector<std::string> Content::SpriteNames() {
    std::vector<std::string> out;
    for (const auto& [k, v] : Lib().sprites) out.push_back(k);
    return out;
}

MeshRenderer* Content::AddModel(GameObject* object, const std::string& meshName) {
    if (!object) return nullptr;
    return object->AddComponent<MeshRenderer>(Mesh(meshName), Materials(meshName));
}

}  // namespace engine
