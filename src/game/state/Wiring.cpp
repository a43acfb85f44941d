#include "game/state/Wiring.h"

#include "engine/core/Log.h"

namespace game {

namespace {

template <class Wires>
bool Report(const engine::Component& who, std::string_view type, const Wires& wires) {
    std::string missing;
    int count = 0;
    for (const Wire& w : wires) {
        if (w.present) continue;
        if (count++ > 0) missing += ", ";
        missing += w.name;
    }
    if (count == 0) return true;
    engine::Log::Warning("{} on '{}': {} not found; the steps that need {} do nothing", type, who.objectName(), missing,
                         count == 1 ? "it" : "them");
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
