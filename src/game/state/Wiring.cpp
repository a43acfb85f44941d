/*
 * Turns a list of wires into one warning about the absent ones; both ReportUnwired overloads feed
 * the same template.
 */
#include "game/state/Wiring.h"

#include "engine/core/MissingReference.h"

namespace game {

namespace {

// A template because callers pass either an initializer_list or a vector, and only iteration is
// needed.
template <class Wires>
bool Report(const engine::Component& who, std::string_view type, const Wires& wires) {
    std::string missing;
    int count = 0;
    for (const Wire& w : wires) {
        if (w.present) continue;
        // The comma goes before each missing name but the first: a and c missing give "a, c".
        if (count++ > 0) missing += ", ";
        missing += w.name;
    }
    if (count == 0) return true;
    // The engine's one report of missing references, so the menu's lines read as the race's.
    engine::ReportMissingReference(
        who, type, missing, count == 1 ? "the steps that need it do nothing" : "the steps that need them do nothing");
    return false;
}

}  // namespace

bool ReportUnwired(const engine::Component& who, std::string_view type, std::initializer_list<Wire> wires) {
    return Report(who, type, wires);
}

bool ReportUnwired(const engine::Component& who, std::string_view type, const std::vector<Wire>& wires) {
    return Report(who, type, wires);
}

}  // namespace game
