// The boats' lofted hulls and fittings: a V-bottom that narrows to a raked
// stem, topsides with a trim line, a crowned deck and a flat transom;
// windshields, outboards, engine hatches, seats and pods for cabins and
// canopies.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Loft.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/detail/ContentHulls.h"

namespace engine::content_parts {

namespace {

float Smooth(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

// Share of the bow's narrowing reached at t (0 aft of the entry, 1 at the stem).
float BowShare(const HullShape& h, float t) {
    return h.entry <= 0.f ? 0.f : std::clamp((t - (1.f - h.entry)) / h.entry, 0.f, 1.f);
}

}  // namespace

HullStation StationAt(const HullShape& h, float t) {
    const float u = BowShare(h, t);
    const float aft = Mathf::Lerp(h.transom, 1.f, Smooth(t / 0.35f));
    const float fwd = h.stem + (1.f - h.stem) * (1.f - std::pow(u, h.fullness));
    const float gunwale = h.deck + h.sheer * t * t;
    const float keel = -h.draft + h.rake * (gunwale - 0.08f + h.draft) * std::pow(u, 1.6f);
    return {h.z0 + t * h.length, 0.5f * h.beam * aft * fwd, gunwale, keel};
}

float DeckAt(const HullShape& h, float t) {
    const HullStation s = StationAt(h, t);
    return s.gunwale + h.crown * (h.beam > 0.f ? 2.f * s.halfBeam / h.beam : 0.f);
}

int Hull(MeshBuilder& b, const HullShape& h) {
    std::vector<Loft::Ring> rings;
    const int n = std::max(4, h.sections);
    for (int k = 0; k <= n; ++k) {
        // Closer sections towards the bow, where the hull curves most.
        const float t = 1.f - std::pow(1.f - static_cast<float>(k) / static_cast<float>(n), 1.4f);
        const HullStation s = StationAt(h, t);
        const float u = BowShare(h, t);
        const float dead = Mathf::Lerp(h.deadrise, h.bowDeadrise, u) * Mathf::Deg2Rad;
        const float chineX = s.halfBeam * (1.f - h.flare);
        const float chineY = std::min(s.keel + chineX * std::tan(dead), s.keel + 0.7f * (s.gunwale - s.keel));
        // The trim line's edges, on the straight topside from the chine to the gunwale.
        auto side = [&](float y) {
            const float f = s.gunwale - chineY > 1e-5f ? (y - chineY) / (s.gunwale - chineY) : 1.f;
            return Mathf::Lerp(chineX, s.halfBeam, f);
        };
        const float hi = h.stripe > 0.f ? s.gunwale - h.stripeDrop : Mathf::Lerp(chineY, s.gunwale, 0.66f);
        const float lo = h.stripe > 0.f ? hi - h.stripe : Mathf::Lerp(chineY, s.gunwale, 0.33f);
        const float top = DeckAt(h, t);
        rings.push_back({{h.x, s.keel, s.z},
                         {h.x + chineX, chineY, s.z},
                         {h.x + side(lo), lo, s.z},
                         {h.x + side(hi), hi, s.z},
                         {h.x + s.halfBeam, s.gunwale, s.z},
                         {h.x, top, s.z},
                         {h.x - s.halfBeam, s.gunwale, s.z},
                         {h.x - side(hi), hi, s.z},
                         {h.x - side(lo), lo, s.z},
                         {h.x - chineX, chineY, s.z}});
    }
    const int stripe = h.stripe > 0.f ? h.stripeSlot : h.sideSlot, side = h.sideSlot;
    Loft::Options o;
    o.bandSlots = {h.bottomSlot, side, stripe, side, kDeck, kDeck, side, stripe, side, h.bottomSlot};
    o.creases = {true, true, h.faceted, h.faceted, true, h.faceted, true, h.faceted, h.faceted, true};
    o.startCap = side;  // the transom
    o.endCap = h.stem > 0.f ? side : -1;
    return Loft::Build(b, rings, o);
}

void Windshield(MeshBuilder& b, const HullShape& h, float t, float height, float rakeDeg, float width, float wrap) {
    const HullStation s = StationAt(h, t);
    const float half = s.halfBeam * width;
    const float back = height * std::tan(rakeDeg * Mathf::Deg2Rad), thick = 0.035f;
    std::vector<Loft::Ring> rings;
    const int m = 8;
    for (int j = 0; j <= m; ++j) {
        const float f = -1.f + 2.f * static_cast<float>(j) / m;
        const float x = h.x + f * half;
        const float z = s.z - wrap * f * f;
        // On the deck's crown where the glass stands.
        const float across = s.halfBeam > 0.f ? (x - h.x) / s.halfBeam : 0.f;
        const float y = s.gunwale + h.crown * (1.f - across * across) * 2.f * s.halfBeam / h.beam - 0.02f;
        const Vector3 base{x, y, z}, up{0.f, height, -back};
        rings.push_back({base, base + up, base + up - Vector3(0.f, 0.f, thick), base - Vector3(0.f, 0.f, thick)});
    }
    Loft::Options o;
    o.bandSlots = {kGlass, kMetal, kGlass, kMetal};
    o.creases = {true, true, true, true};
    o.startCap = o.endCap = kMetal;
    Loft::Build(b, rings, o);
}

void Outboard(MeshBuilder& b, const HullShape& h, float x, float scale, int cowlSlot) {
    const HullStation s = StationAt(h, 0.f);
    const float k = scale;
    // The power head: a cowl bulging back from the transom, rounded all over.
    const float cy = s.gunwale + 0.2f * k;
    const struct {
        float back, halfW, halfH;
    } prof[] = {{0.02f, 0.16f, 0.2f}, {0.12f, 0.21f, 0.27f}, {0.32f, 0.22f, 0.28f}, {0.48f, 0.19f, 0.24f},
                {0.56f, 0.12f, 0.15f}};
    std::vector<Loft::Ring> cowl;
    for (const auto& p : prof)
        cowl.push_back(Loft::RoundedRect({x, cy, s.z - p.back * k}, {1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, p.halfW * k,
                                         p.halfH * k, 0.09f * k, 2));
    Loft::Options o;
    o.slot = cowlSlot;
    o.startCap = o.endCap = cowlSlot;
    Loft::Build(b, cowl, o);
    // A dark band round the cowl's base, where the hood meets the lower case.
    b.Box({x, cy - 0.25f * k, s.z - 0.28f * k}, {0.4f * k, 0.1f * k, 0.46f * k}, kMetal);
    // The leg down past the keel, thin across and long fore and aft, with the plate and the skeg.
    const float legZ = s.z - 0.3f * k, foot = s.keel - 0.16f * k;
    std::vector<Loft::Ring> leg;
    for (const float f : {0.f, 0.5f, 1.f}) {
        const float y = Mathf::Lerp(cy - 0.28f * k, foot, f);
        leg.push_back(Loft::RoundedRect({x, y, legZ}, {1.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, (0.07f - 0.02f * f) * k,
                                        (0.15f - 0.03f * f) * k, 0.05f * k, 1));
    }
    Loft::Options lo;
    lo.slot = kMetal;
    lo.startCap = lo.endCap = kMetal;
    Loft::Build(b, leg, lo);
    b.Box({x, s.keel + 0.02f * k, legZ}, {0.34f * k, 0.025f, 0.4f * k}, kMetal);  // the cavitation plate
    b.Cylinder({x, foot + 0.08f * k, legZ + 0.02f}, 0.06f * k, 0.42f * k, 8, kMetal, {90.f, 0.f, 0.f});
}

void EngineHatch(MeshBuilder& b, const HullShape& h, float t0, float t1, float halfWidth, float height, int slot) {
    std::vector<Loft::Ring> rings;
    const int n = 7;
    for (int k = 0; k <= n; ++k) {
        const float f = static_cast<float>(k) / n;
        const float t = Mathf::Lerp(t0, t1, f);
        const float base = DeckAt(h, t) - 0.03f;
        // Full height over most of the hatch, easing down at both ends.
        const float lift = std::sqrt(std::max(0.f, std::sin(Mathf::PI * std::clamp(0.04f + 0.92f * f, 0.f, 1.f))));
        const float hh = std::max(0.03f, 0.5f * height * lift);
        const float hw = halfWidth * (0.75f + 0.25f * lift);
        rings.push_back(Loft::RoundedRect({h.x, base + hh, StationAt(h, t).z}, {1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, hw,
                                          hh, std::min(0.12f, hh), 2));
    }
    Loft::Options o;
    o.slot = slot;
    o.startCap = o.endCap = slot;
    Loft::Build(b, rings, o);
}

void Bench(MeshBuilder& b, const HullShape& h, float t, float x, float width, float lift) {
    const HullStation s = StationAt(h, t);
    const float y = DeckAt(h, t) + lift;
    b.Box({x, y + 0.06f, s.z}, {width, 0.14f, 0.48f}, kDeck);
    b.Box({x, y + 0.3f, s.z - 0.26f}, {width, 0.42f, 0.12f}, kDeck, {-12.f, 0.f, 0.f});
}

void Pod(MeshBuilder& b, float x, float base, const std::vector<PodRing>& rings, float radius, const int (&bands)[4]) {
    const int corner = 2;
    std::vector<Loft::Ring> loft;
    for (const PodRing& r : rings) {
        const float hh = std::max(0.01f, 0.5f * r.height);
        // A little rounding always, so every ring has its arcs and the bands below line up.
        loft.push_back(Loft::RoundedRect({x, base + hh, r.z}, {1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, r.halfWidth, hh,
                                         std::clamp(radius, 0.005f, hh), corner));
    }
    // The ring's bands: each corner's arc, then the straight side after it
    // (bottom-right arc, right side, top-right arc, top, top-left arc, left
    // side, bottom-left arc, bottom).
    const int sideOf[4] = {bands[1], bands[2], bands[3], bands[0]};
    const int arcOf[4] = {bands[1], bands[2], bands[2], bands[3]};
    Loft::Options o;
    for (int c = 0; c < 4; ++c) {
        for (int j = 0; j < corner; ++j) o.bandSlots.push_back(arcOf[c]);
        o.bandSlots.push_back(sideOf[c]);
    }
    o.creases.assign(loft.front().size(), radius < 0.01f);
    o.startCap = o.endCap = bands[2];
    Loft::Build(b, loft, o);
}

}  // namespace engine::content_parts
