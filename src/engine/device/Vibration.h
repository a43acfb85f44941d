#pragma once
// Vibrating the device. The desktop shell installs a back end (game pad
// rumble or haptics); without one (headless, no pad) nothing shakes, but
// every request is still counted so game logic can be checked.
#include <functional>

namespace engine {

class Vibration {
public:
    // A short buzz (the platform's default length, 0.4 s).
    static void Vibrate();
    static void Vibrate(float seconds, float strength = 1.f);
    static int callCount();
    static float lastSeconds();
    static void ResetCount();

    using Backend = std::function<void(float seconds, float strength)>;
    static void SetBackend(Backend backend);
    static bool hasBackend();
};

}  // namespace engine
