/*
 * Ranks the racers by checks passed and writes each place on that racer's own label. A delayed
 * call gathers them once, and each later frame compares all their counts afresh, so places follow
 * progress without stored history.
 */
#include "game/legacy/RaceRankShow.h"

#include "engine/core/World.h"
#include "engine/render/WorldLabel.h"
#include "game/legacy/CarPositioning.h"

namespace game {

using namespace engine;

RaceRankShow::RaceRankShow() { Bind("InitialisedPos", &RaceRankShow::InitialisedPos); }

void RaceRankShow::OnFirstActive() { Invoke("InitialisedPos", 3.5f); }

void RaceRankShow::InitialisedPos() {
    // Cleared first, so a repeated call rebuilds the list without duplicates.
    CarPositioningScript.clear();
    for (CarPositioning* c : FindObjectsOfType<CarPositioning>()) CarPositioningScript.emplace_back(c);
    gathered_ = true;
}

std::string RaceRankShow::Ordinal(int place) {
    const char* suffix = place == 1 ? "st" : place == 2 ? "nd" : place == 3 ? "rd" : "th";
    return std::to_string(place) + suffix;
}

int RaceRankShow::PlaceOf(int checks, const std::vector<int>& all) {
    int fewer = 0;
    for (int c : all)
        if (c < checks) ++fewer;
    // For counts 5, 3, 3 and 1, the places are 1, 3, 3 and 4.
    return static_cast<int>(all.size()) - fewer;
}

void RaceRankShow::OnAfterFrame() {
    if (!gathered_) return;
    std::vector<int> counts;
    // A vanished racer still counts, with 0 checks.
    for (const Ref<CarPositioning>& c : CarPositioningScript) counts.push_back(c ? c->i : 0);
    for (const Ref<CarPositioning>& c : CarPositioningScript) {
        if (!c) continue;
        Position = PlaceOf(c->i, counts);
        if (calculatePositions && c->postionText) c->postionText->text = Ordinal(Position);
    }
}

}  // namespace game
