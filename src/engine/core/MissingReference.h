#pragma once
// A reference a component needs and did not find when it was set up: the
// step that needs it does nothing, and the log says so, once per component
// and reference, so a scene that lacks a piece is never silent and a frame
// loop is never flooded.
#include <string_view>

namespace engine {

class Component;

// Writes "<component> on '<object>': <reference> not found; <effect>" as a
// warning the first time `who` reports `reference`; later reports of the same
// pair say nothing.
void ReportMissingReference(const Component& who, std::string_view component, std::string_view reference,
                            std::string_view effect);

}  // namespace engine
