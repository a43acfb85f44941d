// The boats of the content library: eight powerboats, the jet ski with its
// rider and the traffic boat, each on a lofted V-hull (ContentHulls.cpp) of
// about its racing body's size, with its own deck fittings. Bow along +Z.
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/ContentRider.h"
#include "engine/render/Loft.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/detail/ContentHulls.h"
#include "engine/render/detail/ContentParts.h"

namespace engine::content_parts {

namespace {

// The transom's place for a hull centred on the origin with `overhang` of
// engine behind it.
float Z0(float length, float overhang) { return 0.5f * (overhang - length); }

// The rider's root for a rider sitting at share t, `lift` over the deck.
Vector3 SeatAt(const HullShape& h, float t, float lift) {
    return {0.f, DeckAt(h, t) + lift - ContentRider::kSitHeight, StationAt(h, t).z};
}

// The driver's dash and wheel in front of a rider whose root is at `rider`.
void Helm(MeshBuilder& b, const Vector3& rider, float deck) {
    const Vector3 wheel = rider + Vector3(0.f, ContentRider::kSitHeight + 0.42f, 0.62f);
    const float top = wheel.y - 0.1f;
    b.Box({0.f, 0.5f * (deck + top), wheel.z + 0.16f}, {0.5f, top - deck, 0.2f}, kDeck, {-10.f, 0.f, 0.f});
    b.Torus(wheel, 0.15f, 0.025f, 10, 4, kMetal, {-30.f, 0.f, 0.f});
}

// Intake scoops either side of an engine hatch.
void Scoops(MeshBuilder& b, const HullShape& h, float t, float x, float height) {
    const float y = DeckAt(h, t) + height;
    for (float s : {-1.f, 1.f})
        b.Box({h.x + s * x, y, StationAt(h, t).z}, {0.16f, 0.16f, 0.42f}, kMetal, {-8.f, 0.f, 0.f});
}

// A tube along a path, for roll cages and arches.
void Tube(MeshBuilder& b, const std::vector<Vector3>& path, float radius, int slot) {
    std::vector<Loft::Ring> rings;
    for (size_t i = 0; i < path.size(); ++i) {
        const Vector3 along = glm::normalize(path[std::min(i + 1, path.size() - 1)] - path[i == 0 ? 0 : i - 1]);
        const Vector3 side = std::fabs(along.y) > 0.9f ? Vector3(1.f, 0.f, 0.f) : glm::normalize(glm::cross(along, {0.f, 1.f, 0.f}));
        const Vector3 up = glm::cross(side, along);
        Loft::Ring r;
        for (int k = 0; k < 6; ++k) {
            const float a = static_cast<float>(k) / 6.f * 2.f * Mathf::PI;
            r.push_back(path[i] + (side * std::cos(a) + up * std::sin(a)) * radius);
        }
        rings.push_back(r);
    }
    Loft::Options o;
    o.slot = slot;
    o.startCap = o.endCap = slot;
    Loft::Build(b, rings, o);
}

BoatModel Runabout(MeshBuilder& b) {  // 1: a family runabout, single outboard, wraparound screen
    HullShape h;
    h.length = 5.1f;
    h.z0 = Z0(h.length, 0.56f);
    Hull(b, h);
    Windshield(b, h, 0.56f, 0.42f, 50.f, 0.92f, 0.38f);
    const Vector3 rider = SeatAt(h, 0.36f, 0.13f);
    Bench(b, h, 0.36f, 0.f, 0.6f);
    Bench(b, h, 0.14f, 0.f, 1.5f);
    Helm(b, rider, DeckAt(h, 0.36f));
    Outboard(b, h, 0.f, 1.f);
    return {nullptr, rider};
}

BoatModel Offshore(MeshBuilder& b) {  // 2: an offshore racer: needle bow, low screen, inboard hatch
    HullShape h;
    h.length = 5.6f;
    h.z0 = Z0(h.length, 0.2f);
    h.beam = 1.9f;
    h.deck = 0.5f;
    h.sheer = 0.1f;
    h.deadrise = 24.f;
    h.bowDeadrise = 50.f;
    h.entry = 0.62f;
    h.fullness = 1.5f;
    h.transom = 0.85f;
    h.rake = 0.35f;
    h.crown = 0.12f;
    h.stripe = 0.08f;
    h.bottomSlot = kAccent;
    Hull(b, h);
    Windshield(b, h, 0.52f, 0.3f, 62.f, 0.8f, 0.25f);
    EngineHatch(b, h, 0.04f, 0.32f, 0.55f, 0.3f, kPaint);
    Scoops(b, h, 0.22f, 0.62f, 0.12f);
    const Vector3 rider = SeatAt(h, 0.4f, 0.1f);
    Bench(b, h, 0.4f, 0.f, 0.6f);
    // Surface drives and exhausts through the transom.
    const HullStation st = StationAt(h, 0.f);
    for (float x : {-0.4f, 0.4f}) {
        b.Cylinder({x, st.keel + 0.12f, st.z - 0.1f}, 0.08f, 0.4f, 8, kMetal, {90.f, 0.f, 0.f});
        b.Cylinder({x * 1.6f, st.gunwale - 0.16f, st.z - 0.05f}, 0.07f, 0.2f, 8, kMetal, {90.f, 0.f, 0.f});
    }
    return {nullptr, rider};
}

BoatModel Catamaran(MeshBuilder& b) {  // 3: two slim hulls under a bridge deck and a wing
    HullShape s;
    s.length = 5.3f;
    s.z0 = Z0(s.length, 0.48f);
    s.beam = 0.62f;
    s.deck = 0.55f;
    s.sheer = 0.15f;
    s.deadrise = 30.f;
    s.bowDeadrise = 55.f;
    s.entry = 0.5f;
    s.fullness = 1.6f;
    s.transom = 1.f;
    s.rake = 0.4f;
    s.flare = 0.05f;
    s.crown = 0.02f;
    s.stripe = 0.07f;
    s.sections = 12;
    for (float x : {-0.72f, 0.72f}) {
        s.x = x;
        Hull(b, s);
        Outboard(b, s, x, 0.85f);
    }
    // The bridge deck between them with the cockpit tub on it.
    HullShape c = s;
    c.x = 0.f;
    c.beam = 1.5f;
    const float deck = s.deck + 0.04f;
    b.Box({0.f, deck - 0.08f, s.z0 + 2.1f}, {1.3f, 0.16f, 4.2f}, kPaint);
    Pod(b, 0.f, deck, {{s.z0 + 0.3f, 0.55f, 0.3f}, {s.z0 + 2.4f, 0.55f, 0.34f}, {s.z0 + 3.5f, 0.4f, 0.2f}}, 0.12f,
        {kPaint, kPaint, kDeck, kPaint});
    c.deck = deck + 0.3f;
    c.crown = 0.f;
    c.sheer = 0.f;
    Windshield(b, c, 0.56f, 0.34f, 52.f, 0.62f, 0.3f);
    const Vector3 rider{0.f, c.deck - ContentRider::kSitHeight + 0.05f, s.z0 + 1.9f};
    Helm(b, rider, c.deck);
    // The wing on two struts over the stern.
    for (float x : {-0.62f, 0.62f}) b.Box({x, deck + 0.45f, s.z0 + 0.3f}, {0.05f, 0.8f, 0.14f}, kMetal, {-12.f, 0.f, 0.f});
    b.Box({0.f, deck + 0.86f, s.z0 + 0.2f}, {1.7f, 0.06f, 0.42f}, kAccent, {-6.f, 0.f, 0.f});
    return {nullptr, rider};
}

BoatModel Hydroplane(MeshBuilder& b) {  // 4: a flat hydroplane on two sponsons, bubble canopy, tail fin
    HullShape h;
    h.length = 5.8f;
    h.z0 = Z0(h.length, 0.f);
    h.beam = 1.45f;
    h.deck = 0.42f;
    h.sheer = 0.f;
    h.draft = 0.18f;
    h.deadrise = 8.f;
    h.bowDeadrise = 20.f;
    h.entry = 0.35f;
    h.fullness = 2.5f;
    h.stem = 0.3f;
    h.transom = 0.95f;
    h.rake = 0.7f;
    h.crown = 0.15f;
    h.stripe = 0.08f;
    Hull(b, h);
    HullShape sp = h;
    sp.length = 2.6f;
    sp.z0 = h.z0 + h.length - sp.length;
    sp.beam = 0.45f;
    sp.deck = 0.42f;
    sp.draft = 0.2f;
    sp.entry = 0.6f;
    sp.fullness = 1.6f;
    sp.stem = 0.f;
    sp.rake = 0.6f;
    sp.crown = 0.04f;
    sp.sections = 10;
    sp.bottomSlot = sp.sideSlot = kAccent;
    sp.stripe = 0.f;
    for (float x : {-0.82f, 0.82f}) {
        sp.x = x;
        Hull(b, sp);
    }
    const float deck = DeckAt(h, 0.45f);
    Pod(b, 0.f, deck - 0.05f,
        {{h.z0 + 1.9f, 0.24f, 0.2f}, {h.z0 + 2.3f, 0.32f, 0.5f}, {h.z0 + 2.9f, 0.3f, 0.48f}, {h.z0 + 3.4f, 0.15f, 0.16f}},
        0.14f, {kPaint, kGlass, kGlass, kGlass});
    // The engine cowl behind the cockpit, the tail fin and the wing on it.
    Pod(b, 0.f, DeckAt(h, 0.2f) - 0.05f, {{h.z0 + 0.1f, 0.3f, 0.3f}, {h.z0 + 0.9f, 0.36f, 0.42f}, {h.z0 + 1.8f, 0.22f, 0.12f}},
        0.12f, {kPaint, kAccent, kAccent, kAccent});
    b.Box({0.f, deck + 0.24f, h.z0 + 0.3f}, {0.08f, 0.46f, 0.7f}, kAccent, {-18.f, 0.f, 0.f});
    b.Box({0.f, deck + 0.47f, h.z0 + 0.2f}, {1.6f, 0.06f, 0.45f}, kPaint);
    b.Cylinder({0.f, StationAt(h, 0.f).keel + 0.1f, h.z0 - 0.1f}, 0.07f, 0.3f, 8, kMetal, {90.f, 0.f, 0.f});
    return {nullptr, {0.f, deck - 0.05f - ContentRider::kSitHeight, h.z0 + 2.45f}};
}

BoatModel BassBoat(MeshBuilder& b) {  // 5: a low, wide bass boat: blunt bow, casting decks, pedestal seats
    HullShape h;
    h.length = 5.45f;
    h.z0 = Z0(h.length, 0.64f);
    h.beam = 2.2f;
    h.deck = 0.48f;
    h.sheer = 0.04f;
    h.draft = 0.25f;
    h.deadrise = 14.f;
    h.bowDeadrise = 26.f;
    h.entry = 0.3f;
    h.fullness = 3.f;
    h.stem = 0.22f;
    h.transom = 0.95f;
    h.rake = 0.45f;
    h.flare = 0.04f;
    h.crown = 0.03f;
    h.stripe = 0.1f;
    Hull(b, h);
    const HullStation fore = StationAt(h, 0.82f);
    b.Box({0.f, DeckAt(h, 0.82f) + 0.05f, fore.z}, {fore.halfBeam * 1.5f, 0.1f, 1.4f}, kDeck);  // casting deck
    b.Cylinder({0.25f, DeckAt(h, 0.95f) + 0.2f, StationAt(h, 0.95f).z}, 0.04f, 0.5f, 6, kMetal);  // trolling motor
    for (const float t : {0.33f, 0.8f}) {
        const Vector3 at{0.f, DeckAt(h, t) + (t > 0.5f ? 0.1f : 0.f), StationAt(h, t).z};
        b.Cylinder(at + Vector3(0.f, 0.14f, 0.f), 0.05f, 0.28f, 6, kMetal);
        b.Box(at + Vector3(0.f, 0.32f, 0.f), {0.46f, 0.1f, 0.42f}, kDeck);
        b.Box(at + Vector3(0.f, 0.52f, -0.22f), {0.44f, 0.34f, 0.08f}, kDeck);
    }
    const Vector3 rider = SeatAt(h, 0.33f, 0.37f);
    Helm(b, rider, DeckAt(h, 0.33f));
    Windshield(b, h, 0.47f, 0.22f, 40.f, 0.34f, 0.05f);
    Outboard(b, h, 0.f, 1.f, kMetal);
    return {nullptr, rider};
}

BoatModel Cruiser(MeshBuilder& b) {  // 6: an express cruiser: high bow, cabin with ports, arch, swim platform
    HullShape h;
    h.length = 5.8f;
    h.z0 = Z0(h.length, 0.3f);
    h.beam = 2.2f;
    h.deck = 0.75f;
    h.sheer = 0.35f;
    h.draft = 0.4f;
    h.deadrise = 20.f;
    h.bowDeadrise = 42.f;
    h.fullness = 1.8f;
    h.rake = 0.6f;
    h.flare = 0.1f;
    h.stripe = 0.12f;
    Hull(b, h);
    // The cabin top over the foredeck, ports along its sides, the screen on its aft end.
    std::vector<PodRing> cabin;
    for (const float t : {0.46f, 0.58f, 0.7f, 0.82f}) {
        const HullStation s = StationAt(h, t);
        cabin.push_back({s.z, s.halfBeam * 0.78f, 0.36f - 0.2f * (t - 0.46f)});
    }
    Pod(b, 0.f, DeckAt(h, 0.6f) - 0.08f, cabin, 0.1f, {kPaint, kPaint, kDeck, kPaint});
    for (float s : {-1.f, 1.f})
        for (const float t : {0.55f, 0.66f}) {
            const HullStation st = StationAt(h, t);
            b.Box({s * (st.halfBeam * 0.78f + 0.005f), DeckAt(h, 0.6f) + 0.12f, st.z}, {0.02f, 0.12f, 0.34f}, kGlass);
        }
    HullShape top = h;
    top.deck = DeckAt(h, 0.6f) + 0.22f;
    top.sheer = 0.f;
    top.crown = 0.f;
    Windshield(b, top, 0.47f, 0.4f, 45.f, 0.78f, 0.3f);
    const Vector3 rider = SeatAt(h, 0.3f, 0.13f);
    Bench(b, h, 0.3f, 0.f, 0.62f);
    Bench(b, h, 0.1f, 0.f, 1.7f);
    Helm(b, rider, DeckAt(h, 0.3f));
    // A radar arch over the cockpit and the swim platform behind the transom.
    const HullStation a = StationAt(h, 0.18f);
    const float y0 = a.gunwale;
    Tube(b, {{-a.halfBeam * 0.9f, y0, a.z}, {-a.halfBeam * 0.8f, y0 + 0.9f, a.z - 0.25f},
             {-a.halfBeam * 0.5f, y0 + 1.25f, a.z - 0.4f}, {a.halfBeam * 0.5f, y0 + 1.25f, a.z - 0.4f},
             {a.halfBeam * 0.8f, y0 + 0.9f, a.z - 0.25f}, {a.halfBeam * 0.9f, y0, a.z}},
         0.07f, kAccent);
    const HullStation st = StationAt(h, 0.f);
    b.Box({0.f, st.keel + 0.35f, st.z - 0.15f}, {st.halfBeam * 1.8f, 0.08f, 0.3f}, kDeck);
    return {nullptr, rider};
}

BoatModel JetBoat(MeshBuilder& b) {  // 7: a jet sprint boat: roll cage, racing stripe, jet nozzle
    HullShape h;
    h.length = 6.f;
    h.z0 = Z0(h.length, 0.25f);
    h.beam = 2.2f;
    h.deck = 0.62f;
    h.sheer = 0.15f;
    h.draft = 0.3f;
    h.deadrise = 16.f;
    h.bowDeadrise = 36.f;
    h.entry = 0.38f;
    h.fullness = 2.2f;
    h.transom = 0.95f;
    h.rake = 0.5f;
    h.stripe = 0.14f;
    Hull(b, h);
    EngineHatch(b, h, 0.03f, 0.26f, 0.6f, 0.34f, kAccent);
    Scoops(b, h, 0.2f, 0.4f, 0.34f);
    const Vector3 rider = SeatAt(h, 0.38f, 0.13f);
    Bench(b, h, 0.38f, 0.f, 0.6f);
    Helm(b, rider, DeckAt(h, 0.38f));
    Windshield(b, h, 0.52f, 0.24f, 45.f, 0.7f, 0.2f);
    // The cage: two hoops over the cockpit joined along the top.
    const float y = DeckAt(h, 0.38f);
    const float zf = StationAt(h, 0.47f).z, zb = StationAt(h, 0.3f).z, w = 0.85f;
    for (const float z : {zf, zb})
        Tube(b, {{-w, y, z}, {-w + 0.1f, y + 1.1f, z}, {w - 0.1f, y + 1.1f, z}, {w, y, z}}, 0.045f, kMetal);
    for (const float x : {-w + 0.1f, w - 0.1f}) Tube(b, {{x, y + 1.1f, zf}, {x, y + 1.1f, zb}}, 0.045f, kMetal);
    const HullStation st = StationAt(h, 0.f);
    b.Cylinder({0.f, st.keel + 0.2f, st.z - 0.12f}, 0.2f, 0.26f, 10, kMetal, {90.f, 0.f, 0.f}, 0.15f);
    return {nullptr, rider};
}

BoatModel Stealth(MeshBuilder& b) {  // 8: a faceted stealth wedge: canopy, twin canted fins
    HullShape h;
    h.length = 6.2f;
    h.z0 = Z0(h.length, 0.f);
    h.beam = 2.3f;
    h.deck = 0.55f;
    h.sheer = 0.f;
    h.crown = 0.22f;
    h.draft = 0.3f;
    h.deadrise = 22.f;
    h.bowDeadrise = 32.f;
    h.entry = 0.8f;
    h.fullness = 1.15f;
    h.transom = 1.f;
    h.rake = 0.25f;
    h.flare = 0.16f;
    h.stripe = 0.06f;
    h.faceted = true;
    h.sections = 8;
    Hull(b, h);
    std::vector<PodRing> canopy;
    for (const auto& [t, w, ht] : {std::tuple{0.26f, 0.4f, 0.22f}, {0.34f, 0.5f, 0.42f}, {0.5f, 0.46f, 0.36f},
                                    {0.64f, 0.2f, 0.08f}})
        canopy.push_back({StationAt(h, t).z, w, ht});
    Pod(b, 0.f, DeckAt(h, 0.4f) - 0.1f, canopy, 0.03f, {kPaint, kGlass, kGlass, kGlass});
    const float y = DeckAt(h, 0.1f);
    for (float s : {-1.f, 1.f})
        b.Box({s * 0.8f, y + 0.34f, h.z0 + 0.4f}, {0.04f, 0.7f, 0.55f}, kAccent, {-32.f, 0.f, -16.f * s});
    b.Box({0.f, y + 0.04f, h.z0 + 0.15f}, {2.f, 0.1f, 0.34f}, kMetal);
    // Angular intakes either side of the canopy, feeding twin nozzles through the transom.
    for (float s : {-1.f, 1.f}) {
        std::vector<PodRing> intake;
        for (const auto& [t, w, ht] : {std::tuple{0.08f, 0.16f, 0.16f}, {0.3f, 0.2f, 0.2f}, {0.42f, 0.1f, 0.05f}})
            intake.push_back({StationAt(h, t).z, w, ht});
        Pod(b, s * 0.62f, DeckAt(h, 0.25f) - 0.14f, intake, 0.02f, {kMetal, kMetal, kMetal, kMetal});
        const HullStation st = StationAt(h, 0.f);
        b.Cylinder({s * 0.45f, st.gunwale - 0.22f, st.z - 0.08f}, 0.1f, 0.2f, 6, kMetal, {90.f, 0.f, 0.f}, 0.08f);
    }
    return {nullptr, {0.f, DeckAt(h, 0.38f) - 0.1f - ContentRider::kSitHeight, StationAt(h, 0.38f).z}};
}

}  // namespace

std::vector<Material> BoatMaterials(const Vector4& paint, const Vector4& accent) {
    return {Mat(paint, 0.5f), Mat(accent, 0.4f), Mat(Rgb255(235, 230, 220), 0.1f), Mat(Rgb255(60, 90, 120, 230), 0.9f),
            Mat(Rgb255(55, 58, 64), 0.6f)};
}

BoatModel Boat(int index) {
    MeshBuilder b("Boat" + std::to_string(index), 5);
    using Maker = BoatModel (*)(MeshBuilder&);
    static const Maker makers[8] = {Runabout, Offshore, Catamaran, Hydroplane, BassBoat, Cruiser, JetBoat, Stealth};
    BoatModel m = makers[std::clamp(index, 1, 8) - 1](b);
    m.mesh = b.Build();
    return m;
}

BoatModel JetSki() {
    MeshBuilder b("JetSki", 5);
    HullShape h;
    h.length = 3.3f;
    h.z0 = Z0(h.length, 0.f);
    h.beam = 1.15f;
    h.deck = 0.4f;
    h.sheer = 0.16f;
    h.draft = 0.22f;
    h.deadrise = 18.f;
    h.bowDeadrise = 34.f;
    h.fullness = 1.8f;
    h.transom = 0.85f;
    h.rake = 0.6f;
    h.crown = 0.06f;
    h.stripe = 0.06f;
    h.sections = 14;
    Hull(b, h);
    // The hood over the bow and the saddle down the middle (slot 2: the seat).
    std::vector<PodRing> hood;
    for (const auto& [t, w, ht] : {std::tuple{0.56f, 0.36f, 0.34f}, {0.68f, 0.38f, 0.3f}, {0.82f, 0.28f, 0.16f},
                                   {0.95f, 0.1f, 0.05f}})
        hood.push_back({StationAt(h, t).z, w, ht});
    Pod(b, 0.f, DeckAt(h, 0.7f) - 0.06f, hood, 0.1f, {kPaint, kPaint, kPaint, kPaint});
    std::vector<PodRing> saddle;
    for (const auto& [t, w, ht] : {std::tuple{0.08f, 0.16f, 0.16f}, {0.16f, 0.2f, 0.22f}, {0.4f, 0.22f, 0.24f},
                                   {0.56f, 0.2f, 0.26f}})
        saddle.push_back({StationAt(h, t).z, w, ht});
    const float base = DeckAt(h, 0.3f) - 0.04f;
    Pod(b, 0.f, base, saddle, 0.08f, {kDeck, kDeck, kDeck, kDeck});
    // The steering column up from the hood and the bar across it (seat colour: no rider slot).
    const Vector3 rider{0.f, base + 0.23f - ContentRider::kSitHeight, StationAt(h, 0.3f).z};
    const Vector3 bar = rider + Vector3(0.f, ContentRider::kSitHeight + 0.42f, 0.62f);
    b.Cylinder(0.5f * (bar + Vector3(0.f, DeckAt(h, 0.62f), StationAt(h, 0.62f).z)), 0.05f,
               glm::length(bar - Vector3(0.f, DeckAt(h, 0.62f), StationAt(h, 0.62f).z)), 6, kDeck, {-35.f, 0.f, 0.f});
    b.Cylinder(bar, 0.03f, 0.78f, 6, kDeck, {0.f, 0.f, 90.f});
    // The rider modelled on for the garage (a race swaps in the posable one).
    ContentRider::AddSeated(b, rider, 3, 4, 3);
    return {b.Build(), rider};
}

BoatModel TrafficBoat() {
    MeshBuilder b("TrafficBoat", 5);
    HullShape h;
    h.length = 8.8f;
    h.z0 = Z0(h.length, 0.f);
    h.beam = 3.f;
    h.deck = 1.f;
    h.sheer = 0.45f;
    h.draft = 0.4f;
    h.deadrise = 16.f;
    h.bowDeadrise = 40.f;
    h.entry = 0.4f;
    h.fullness = 1.8f;
    h.transom = 0.95f;
    h.rake = 0.6f;
    h.stripe = 0.16f;
    h.stripeDrop = 0.1f;
    Hull(b, h);
    // A cabin with windows all round, its roof, a mast with a radar bar and an aft bench.
    std::vector<PodRing> cabin;
    for (const float t : {0.28f, 0.45f, 0.6f, 0.66f}) cabin.push_back({StationAt(h, t).z, t < 0.62f ? 1.15f : 0.95f, 1.1f});
    const float deck = DeckAt(h, 0.45f) - 0.05f;
    Pod(b, 0.f, deck, cabin, 0.15f, {kAccent, kAccent, kPaint, kAccent});
    for (float s : {-1.f, 1.f}) b.Box({s * 1.16f, deck + 0.72f, StationAt(h, 0.44f).z}, {0.02f, 0.36f, 2.f}, kGlass);
    b.Box({0.f, deck + 0.72f, StationAt(h, 0.66f).z + 0.01f}, {1.6f, 0.36f, 0.02f}, kGlass);
    b.Box({0.f, deck + 1.12f, StationAt(h, 0.46f).z}, {2.5f, 0.08f, 3.1f}, kPaint);
    b.Cylinder({0.f, deck + 1.7f, StationAt(h, 0.4f).z}, 0.06f, 1.2f, 6, kMetal);
    b.Box({0.f, deck + 2.1f, StationAt(h, 0.4f).z}, {0.9f, 0.08f, 0.14f}, kMetal);
    Bench(b, h, 0.1f, 0.f, 2.2f);
    return {b.Build(), {0.f, deck - ContentRider::kSitHeight, StationAt(h, 0.36f).z}};
}

}  // namespace engine::content_parts
