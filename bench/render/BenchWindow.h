#pragma once
// The render benchmarks' window: 1280 x 720 without vsync, on the display
// the machine has or on a virtual one started for the run.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/Window.h"
#include "support/XvfbDisplay.h"

namespace render_bench {

inline constexpr int kW = 1280, kH = 720;

// False (the benchmark marked skipped, with the reason) when no window opens.
inline bool OpenWindow(benchmark::State& state) {
    std::string why;
    if (!testing_support::EnsureDisplay(why)) {
        state.SkipWithError(why.c_str());
        return false;
    }
    engine::WindowOptions o;
    o.width = kW;
    o.height = kH;
    o.vsync = false;
    if (!engine::Window::Open(o)) {
        state.SkipWithError("no window");
        return false;
    }
    return true;
}

}  // namespace render_bench
