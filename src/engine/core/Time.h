#pragma once
// Game time: scaled frame time, the fixed physics step, the time scale, and
// unscaled clocks. The main loop advances it; everything else reads it.
namespace engine {

class Time {
public:
    static float deltaTime();  // scaled time of this frame (fixed step inside physics steps)
    static float unscaledDeltaTime();
    static float fixedDeltaTime();  // 0.02 s by default
    static float time();            // scaled time since start
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);  // clamped to >= 0
    static void SetFixedDeltaTime(float step);
    static long frameCount();
    static bool inFixedStep();

    // Used by the main loop (and test harnesses).
    static void Reset();
    static void BeginFrame(float unscaledDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void AdvanceFixedTime();
    static double timeExact();  // scaled time as double, for schedulers
    static double fixedTimeExact();
};

// Work that needs doing only every so often of game time: Due() is true on
// its first call, then once `interval` has passed since it was last true
// (and again at once if the clock went back, as on a restart).
class Pace {
public:
    explicit Pace(float interval) : interval_(interval) {}
    bool Due() {
        const float now = Time::time();
        if (last_ >= 0.f && now >= last_ && now - last_ < interval_) return false;
        last_ = now;
        return true;
    }

private:
    float interval_;
    float last_ = -1.f;
};

}  // namespace engine
