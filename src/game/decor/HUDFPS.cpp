/*
 * Shows a frame rate worked out from a single frame's unscaled duration, refreshed at intervals.
 */
#include "game/decor/HUDFPS.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace game {

using namespace engine;

void HUDFPS::OnFrame() {
    if (Time::unscaledTime() <= _timer) return;
    const double frame = Time::unscaledDeltaTime();
    if (!(frame > 0.0)) return;
    const double rate = 1.0 / frame;
    // Keeps the cast to int in range. Returning before the timer is set lets the next frame try
    // again.
    if (!std::isfinite(rate) || rate >= static_cast<double>(INT_MAX)) return;
    if (Text* text = _fpsText.get()) text->SetText(fmt::format("FPS: {}", static_cast<int>(rate)));
    _timer = Time::unscaledTime() + _hudRefreshRate;
}

}  // namespace game
