/*
 * Keeps the list of race listeners and hands out those whose owner still exists. Each raw listener
 * pointer is paired with a Ref to its owner, so the owner has to be a component that does not
 * outlive the listener.
 */
#include "game/race/RaceListener.h"

#include <algorithm>

namespace game {

std::vector<std::pair<engine::Ref<engine::Component>, RaceListener*>>& RaceAnnouncer::listeners() {
    static std::vector<std::pair<engine::Ref<engine::Component>, RaceListener*>> all;
    return all;
}

void RaceAnnouncer::Listen(engine::Component& owner, RaceListener& listener) {
    auto& all = listeners();
    // Registering the same pair twice would deliver each announcement twice.
    for (const auto& [who, l] : all)
        if (who.get() == &owner && l == &listener) return;
    all.emplace_back(&owner, &listener);
}

// A copy: a listener may join while being told something.
std::vector<RaceListener*> RaceAnnouncer::Live() {
    auto& all = listeners();
    // Entries of destroyed owners go first, because their listener pointers must not be called.
    std::erase_if(all, [](const auto& entry) { return !entry.first; });
    std::vector<RaceListener*> out;
    out.reserve(all.size());
    for (const auto& entry : all) out.push_back(entry.second);
    return out;
}

}  // namespace game
