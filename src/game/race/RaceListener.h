#pragma once
// What happens in a race, told one way: the race manager and the racers'
// progress announce, whoever shows the race (the HUD) listens. The race core
// never calls into the HUD; the HUD reaches the race only through the race
// manager's handlers.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/race/RaceEnums.h"

namespace game {

struct RaceColour {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    bool operator==(const RaceColour&) const = default;
    static RaceColour White() { return {1.f, 1.f, 1.f, 1.f}; }
    static RaceColour Green() { return {0.f, 1.f, 0.f, 1.f}; }
    static RaceColour Red() { return {1.f, 0.f, 0.f, 1.f}; }
};

class RaceListener {
public:
    virtual void OnRaceStateChanged(RaceState) {}
    // The boats are on the grid.
    virtual void OnRacersSpawned() {}
    // A countdown step, the start word, or "" once the start word is over.
    virtual void OnCountdownText(const std::string&) {}
    // A timed message (knockouts, final lap, best time, bonuses).
    virtual void OnRaceInfo(const std::string&, float /*seconds*/, RaceColour) {}
    // The player was knocked out: the fail panel's title and reason.
    virtual void OnPlayerKnockedOut(const std::string& /*title*/, const std::string& /*reason*/) {}
    // The player crossed the line; `word` is the finished text, or null when
    // the language has none.
    virtual void OnPlayerFinished(const char* /*word*/) {}
    // What the finishing place earned besides cash (each part may be empty).
    virtual void OnRewards(const std::string& /*currency*/, const std::string& /*vehicleUnlock*/,
                           const std::string& /*trackUnlock*/) {}

protected:
    ~RaceListener() = default;
};

// The listeners of the running race. A listener stays until its component is
// destroyed.
class RaceAnnouncer {
public:
    static void Listen(engine::Component& owner, RaceListener& listener);

    template <class F>
    static void Announce(F&& tell) {
        for (RaceListener* l : Live()) tell(*l);
    }

private:
    static std::vector<RaceListener*> Live();
    static std::vector<std::pair<engine::Ref<engine::Component>, RaceListener*>>& listeners();
};

}  // namespace game
