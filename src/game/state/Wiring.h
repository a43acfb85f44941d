#pragma once
// References a component needs from its scene. What the scene did not set up
// is said once, by name, when the component starts (through the engine's
// ReportMissingReference, in one line for all of them); the steps that need the
// reference then do nothing, as they always did.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace game {

struct Wire {
    std::string name;
    bool present;

    // Any reference, list or pointer: present when it reads as set (a list when
    // it holds something).
    template <class R>
    static Wire Of(std::string name, const R& ref) {
        if constexpr (requires { ref.empty(); })
            return {std::move(name), !ref.empty()};
        else
            return {std::move(name), static_cast<bool>(ref)};
    }
};

// Logs one warning naming every missing wire of `who`, "<type> on '<object>':
// a, b not found; the steps that need them do nothing"; true when nothing is
// missing.
bool ReportUnwired(const engine::Component& who, std::string_view type, std::initializer_list<Wire> wires);
bool ReportUnwired(const engine::Component& who, std::string_view type, const std::vector<Wire>& wires);

}  // namespace game
