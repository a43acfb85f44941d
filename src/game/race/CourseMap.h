#pragma once
// A small map of the course on the race HUD: the route as a loop of dots
// seen from above (x to the right, z up), fitted into the map's own
// rectangle with a margin, and a dot for every racer that moves with it
// every frame: the player's larger, in `playerColor` and drawn over the
// others; the AI boats in `racerColor`, dimmed once knocked out. The route
// is laid out on the first frame the course and the racers are known; the
// racers are those of the race's ranking.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Color.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class Statistics;
class WaypointCircuit;

class CourseMap : public engine::Component {
public:
    engine::Ref<WaypointCircuit> circuit;  // found in the scene when unset
    int routeDots = 72;
    float margin = 12.f, routeDotSize = 5.f, racerDotSize = 12.f, playerDotSize = 18.f;
    engine::Color routeColor{1.f, 1.f, 1.f, 0.55f};
    engine::Color playerColor{1.f, 0.8f, 0.f, 1.f};
    engine::Color racerColor{1.f, 0.3f, 0.25f, 1.f};

    void OnFrame() override;

    // Where a world position lands in the map's rectangle (canvas units from
    // its bottom-left corner), once the route is laid out.
    engine::Vector2 MapPoint(const engine::Vector3& world) const;
    bool laidOut() const { return laidOut_; }
    // The racer drawn by a dot, and the dot (the player's last).
    struct RacerDot {
        engine::Ref<engine::GameObject> racer;
        engine::Ref<engine::Image> dot;
        // Found once: the dot's placing and the racer's race figures.
        engine::Ref<engine::RectTransform> place;
        engine::Ref<Statistics> stats;
    };
    const std::vector<RacerDot>& racerDots() const { return racers_; }
    int routeDotCount() const { return static_cast<int>(route_.size()); }

private:
    bool LayOut();
    void AddRacerDots();
    engine::GameObject* Dot(const char* name, float size, engine::Color c);
    bool laidOut_ = false;
    engine::Vector2 min_{0.f}, size_{1.f};
    float scale_ = 1.f;
    engine::Vector2 offset_{0.f};
    std::vector<engine::Ref<engine::Image>> route_;
    std::vector<RacerDot> racers_;
};

}  // namespace game
