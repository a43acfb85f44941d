/*
 * Counts each request and keeps its length before passing it to the back end, if one is installed,
 * so the counters move the same without one. The short form goes through the full one and counts
 * once.
 */
#include "engine/device/Vibration.h"

#include <utility>

namespace engine {

namespace {
int g_calls = 0;
float g_last = 0.f;
Vibration::Backend& TheBackend() {
    static Vibration::Backend b;
    return b;
}
}  // namespace

void Vibration::Vibrate() { Vibrate(0.4f, 1.f); }

void Vibration::Vibrate(float seconds, float strength) {
    ++g_calls;
    g_last = seconds;
    if (TheBackend()) TheBackend()(seconds, strength);
}

int Vibration::callCount() { return g_calls; }
float Vibration::lastSeconds() { return g_last; }
void Vibration::ResetCount() {
    g_calls = 0;
    g_last = 0.f;
}
void Vibration::SetBackend(Backend backend) { TheBackend() = std::move(backend); }
bool Vibration::hasBackend() { return static_cast<bool>(TheBackend()); }

}  // namespace engine
