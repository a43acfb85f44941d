#pragma once
// Private to engine/render: the lofted hulls and their fittings the boats of
// the content library are put together from (ContentHulls.cpp). A hull lies
// along +Z (bow forward), its transom at z0, its stem at z0 + length.
#include "engine/core/Math.h"

namespace engine {
class MeshBuilder;
}

namespace engine::content_parts {

// The boats' material slots.
enum BoatSlot { kPaint = 0, kAccent = 1, kDeck = 2, kGlass = 3, kMetal = 4 };

struct HullShape {
    float length = 5.6f, beam = 2.f;  // overall, metres
    float z0 = -2.8f;                 // the transom
    float x = 0.f;                    // the centre line (a catamaran's hulls sit off it)
    float deck = 0.6f;                // gunwale height at the transom
    float sheer = 0.2f;               // the gunwale's rise to the stem
    float draft = 0.35f;              // keel under the origin at the transom
    float deadrise = 18.f;            // the V of the bottom at the transom, degrees
    float bowDeadrise = 40.f;         // and at the stem
    float entry = 0.45f;              // share of the length over which the bow narrows
    float fullness = 2.f;             // the bow's plan shape: 1 a straight wedge, higher blunter
    float stem = 0.f;                 // share of the beam left at the stem (0: a sharp bow)
    float transom = 0.9f;             // share of the beam at the transom
    float rake = 0.55f;               // how far the keel climbs the stem (share of the depth)
    float flare = 0.08f;              // the chine tucked in under the gunwale (share of the half-beam)
    float crown = 0.05f;              // the deck's rise on the centre line
    float stripe = 0.1f;              // height of the trim line under the gunwale (0: none)
    float stripeDrop = 0.06f;         // its gap under the gunwale
    int bottomSlot = kPaint, sideSlot = kPaint, stripeSlot = kAccent;
    bool faceted = false;             // every ring point a crease (angular hulls)
    int sections = 16;
};

// The hull at a share t of its length (0 transom .. 1 stem).
struct HullStation {
    float z, halfBeam, gunwale, keel;
};
HullStation StationAt(const HullShape& h, float t);
// Deck height at the centre line at share t.
float DeckAt(const HullShape& h, float t);

// The V-hull: bottom, topsides with the trim line, deck and a flat transom.
int Hull(MeshBuilder& b, const HullShape& h);
// A raked wraparound windshield across the deck at share t, `width` of the beam wide.
void Windshield(MeshBuilder& b, const HullShape& h, float t, float height, float rakeDeg, float width, float wrap);
// An outboard on the transom: the cowled power head, the leg and the plate.
void Outboard(MeshBuilder& b, const HullShape& h, float x, float scale, int cowlSlot = kAccent);
// A rounded engine hatch on the deck from share t0 to t1.
void EngineHatch(MeshBuilder& b, const HullShape& h, float t0, float t1, float halfWidth, float height, int slot);
// A cushioned seat (squab and back) for the rider or a passenger at share t.
void Bench(MeshBuilder& b, const HullShape& h, float t, float x, float width, float lift = 0.f);
// A rounded pod (canopy, cabin, hood) along Z: rings of the given half sizes
// at the given z, sitting on the deck (`base` under its rings), `bands`
// slots for the ring's four sides (bottom, right, top, left).
struct PodRing {
    float z, halfWidth, height;
};
void Pod(MeshBuilder& b, float x, float base, const std::vector<PodRing>& rings, float radius, const int (&bands)[4]);

}  // namespace engine::content_parts
