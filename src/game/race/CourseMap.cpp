/*
 * Builds the map in stages from OnFrame() and then keeps its dots moving. LayOut() is retried each
 * frame until the circuit has usable points; it sets min_, scale_ and offset_, which MapPoint()
 * needs to turn world positions into map units. Racer dots are made from the ranking once it holds
 * racers, and later frames reposition, recolour or hide them.
 */
#include "game/race/CourseMap.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/race/RankManager.h"
#include "game/race/Statistics.h"
#include "game/race/WaypointCircuit.h"

namespace game {

using namespace engine;

GameObject* CourseMap::Dot(const char* name, float size, Color c) {
    GameObject* g = World::Get().CreateObject(name, gameObject());
    RectTransform::Of(g)->Place({0.f, 0.f}, {0.f, 0.f}, {size, size});
    auto* img = g->AddComponent<Image>();
    img->sprite = "dot";
    img->color = c;
    img->raycastTarget = false;
    return g;
}

// World z becomes map y. For a 200 by 100 course in a 224 by 224 rectangle with margin 12, scale_
// is 1 and offset_ is (12, 62), which is where the course's lowest x and z land.
Vector2 CourseMap::MapPoint(const Vector3& world) const {
    return offset_ + (Vector2(world.x, world.z) - min_) * scale_;
}

bool CourseMap::LayOut() {
    if (!circuit) circuit = FindObjectOfType<WaypointCircuit>();
    WaypointCircuit* c = circuit.get();
    // No dot has been created yet at this point, so a failed attempt can be repeated without
    // leaving any behind. Equal sizes let one index serve both points and distances.
    if (!c || c->points.size() < 2 || c->distances.size() != c->points.size()) return false;
    Vector2 lo(c->points[0].x, c->points[0].z), hi = lo;
    for (const Vector3& p : c->points) {
        lo = glm::min(lo, Vector2(p.x, p.z));
        hi = glm::max(hi, Vector2(p.x, p.z));
    }
    const UiRect r = RectTransform::Of(gameObject())->rect();
    const Vector2 room(std::max(1.f, r.width - 2.f * margin), std::max(1.f, r.height - 2.f * margin));
    // At least 1 each way, so a course with no extent along an axis does not cause a division by
    // zero.
    size_ = glm::max(hi - lo, Vector2(1.f));
    scale_ = std::min(room.x / size_.x, room.y / size_.y);
    min_ = lo;
    // Centred in the rectangle.
    offset_ = Vector2(margin) + (room - size_ * scale_) * 0.5f;
    // The route's dots, evenly spaced along the lap.
    const float lap = c->distances.back();
    // Carried over from dot to dot because d only grows; starting at 1 keeps seg - 1 valid.
    size_t seg = 1;
    for (int k = 0; k < routeDots && lap > 0.f; ++k) {
        // k stays below routeDots, so no dot is placed at the full lap distance.
        const float d = lap * static_cast<float>(k) / static_cast<float>(routeDots);
        while (seg + 1 < c->distances.size() && c->distances[seg] < d) ++seg;
        const float span = c->distances[seg] - c->distances[seg - 1];
        const float t = span > 0.f ? (d - c->distances[seg - 1]) / span : 0.f;
        const Vector3 p = glm::mix(c->points[seg - 1], c->points[seg], t);
        GameObject* g = Dot("RouteDot", routeDotSize, routeColor);
        RectTransform::Of(g)->anchoredPosition = MapPoint(p);
        route_.push_back(g->GetComponent<Image>());
    }
    return true;
}

void CourseMap::AddRacerDots() {
    RankManager* rk = RankManager::instance.get();
    if (!rk || rk->totalRacers <= 0) return;
    GameObject* player = nullptr;
    for (int i = 0; i < rk->totalRacers && i < static_cast<int>(rk->racerRanks.size()); ++i) {
        GameObject* g = rk->racerRanks[static_cast<size_t>(i)].racer.get();
        if (!g) continue;
        if (g->CompareTag("Player")) {
            player = g;
            continue;
        }
        GameObject* dot = Dot("RacerDot", racerDotSize, racerColor);
        racers_.push_back({g, dot->GetComponent<Image>(), RectTransform::Of(dot), g->GetComponent<Statistics>()});
    }
    // The player's dot last: drawn over the others.
    if (player) {
        GameObject* dot = Dot("PlayerDot", playerDotSize, playerColor);
        racers_.push_back({player, dot->GetComponent<Image>(), RectTransform::Of(dot), player->GetComponent<Statistics>()});
    }
}

void CourseMap::OnFrame() {
    if (!laidOut_) {
        if (!LayOut()) return;
        laidOut_ = true;
    }
    // Repeated until at least one racer is found; the list is not extended afterwards.
    if (racers_.empty()) AddRacerDots();
    for (RacerDot& d : racers_) {
        if (!d.dot) continue;
        // The entry stays in the list with its dot hidden, since an emptied list would make
        // OnFrame() call AddRacerDots() again.
        if (!d.racer) {
            d.dot->gameObject()->SetActive(false);
            continue;
        }
        if (!d.place) d.place = RectTransform::Of(d.dot->gameObject());
        d.place->anchoredPosition = MapPoint(d.racer->transform().position());
        if (!d.racer->CompareTag("Player")) {
            if (!d.stats) d.stats = d.racer->GetComponent<Statistics>();
            const Statistics* s = d.stats.get();
            d.dot->color = s && s->knockedOut ? racerColor.WithAlpha(0.3f) : racerColor;
        }
    }
}

}  // namespace game
