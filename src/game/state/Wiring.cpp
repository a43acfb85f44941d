#include "game/state/Wiring.h"

#include "engine/core/Log.h"

namespace game {

namespace {

template <class Wires>
bool Report(const engine::Component& who, std::string_view type, const Wires& wires) {
    std::string missing;
    for (const Wire& w : wires) {
        if (w.present) continue;
        if (!missing.empty()) missing += ", ";
        missing += w.name;
    }
    if (missing.empty()) return true;
    engine::Log::Warning("{} on {}: not set up in the scene: {}", type, who.objectName(), missing);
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
