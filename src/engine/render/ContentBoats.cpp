// The boats of the content library: the powerboats, the jet ski with its
// rider and the traffic boat, lofted from one hull shape.
#include <algorithm>
#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "engine/render/detail/ContentParts.h"

namespace engine::content_parts {

namespace {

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
}  // namespace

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

MeshPtr TrafficBoat() {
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
    return b.Build();
}

}  // namespace engine::content_parts
