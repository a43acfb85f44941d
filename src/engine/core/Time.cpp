/*
 * Keeps the game's clocks in one static record. BeginFrame moves the scaled and unscaled clocks,
 * while AdvanceFixedTime moves the fixed clock on its own. Between BeginFixedStep and
 * EndFixedStep, deltaTime and time answer from the fixed clock, so the same code can run in either
 * phase.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {
struct Clock {
    double time = 0, unscaledTime = 0, fixedTime = 0;
    float delta = 0, unscaledDelta = 0, fixedDelta = 0.02f, scale = 1;
    long frames = 0;
    bool inFixed = false;
};
Clock& C() {
    static Clock c;
    return c;
}
}  // namespace

float Time::deltaTime() { return C().inFixed ? C().fixedDelta : C().delta; }
float Time::unscaledDeltaTime() { return C().unscaledDelta; }
float Time::fixedDeltaTime() { return C().fixedDelta; }
float Time::time() { return static_cast<float>(C().inFixed ? C().fixedTime : C().time); }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(C().unscaledTime); }
float Time::timeScale() { return C().scale; }
void Time::SetTimeScale(float s) { C().scale = std::max(0.f, s); }
// The floor keeps the step above zero, as World::RunPhysicsSteps subtracts it in a loop that would
// otherwise not end.
void Time::SetFixedDeltaTime(float s) { C().fixedDelta = std::max(0.0001f, s); }
long Time::frameCount() { return C().frames; }
bool Time::inFixedStep() { return C().inFixed; }
double Time::timeExact() { return C().time; }
double Time::fixedTimeExact() { return C().fixedTime; }

void Time::Reset() { C() = Clock{}; }

void Time::BeginFrame(float unscaledDelta) {
    Clock& c = C();
    c.frames++;
    c.unscaledDelta = unscaledDelta;
    c.unscaledTime += unscaledDelta;
    // With scale 0.5, a frame of 0.02 s adds 0.01 s here but 0.02 s to the unscaled clock.
    c.delta = unscaledDelta * c.scale;
    c.time += c.delta;
}

void Time::BeginFixedStep() { C().inFixed = true; }
void Time::EndFixedStep() { C().inFixed = false; }
void Time::AdvanceFixedTime() { C().fixedTime += C().fixedDelta; }

}  // namespace engine
