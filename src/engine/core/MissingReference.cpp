#include "engine/core/MissingReference.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct Reported {
    std::weak_ptr<bool> who;  // the component's lifetime token
    std::string reference;
};

std::vector<Reported>& ReportedSoFar() {
    static std::vector<Reported> all;
    return all;
}

}  // namespace

void ReportMissingReference(const Component& who, std::string_view component, std::string_view reference,
                            std::string_view effect) {
    auto& all = ReportedSoFar();
    // Components that are gone free their entries (a new one may take the same address).
    std::erase_if(all, [](const Reported& r) { return r.who.expired() || !*r.who.lock(); });
    const std::shared_ptr<bool>& token = who.AliveToken();
    for (const Reported& r : all)
        if (r.who.lock() == token && r.reference == reference) return;
    all.push_back({token, std::string(reference)});
    Log::Warning("{} on '{}': {} not found; {}", component, who.objectName(), reference, effect);
}

}  // namespace engine
