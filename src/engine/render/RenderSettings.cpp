/*
 * Keeps one shared settings object, which Reset returns to its defaults.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

RenderSettings& RenderSettings::Get() {
    static RenderSettings s;
    return s;
}

void RenderSettings::Reset() { Get() = RenderSettings{}; }

}  // namespace engine
