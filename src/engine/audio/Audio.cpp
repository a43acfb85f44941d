/*
 * Holds the one sound back end in use and swaps it between silent and OpenAL. It starts out
 * silent, so backend() has an object to return before OpenDevice is called or after it fails.
 */
#include "engine/audio/AudioBackend.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::unique_ptr<AudioBackend>& Current() {
    static std::unique_ptr<AudioBackend> b = std::make_unique<SilentBackend>();
    return b;
}
bool g_device = false;
unsigned g_generation = 1;
}  // namespace

bool Audio::OpenDevice() {
    if (g_device) return true;
    std::string why;
    if (auto al = OpenAlBackend::Open(why)) {
        // The assignment destroys the old back end, so a reference kept from backend() must not
        // outlive a swap.
        Current() = std::move(al);
        ++g_generation;
        g_device = true;
        return true;
    }
    Log::Info("sound off: {} (the game runs silent)", why);
    return false;
}

void Audio::UseSilent() {
    // Replaced even when already silent, so the generation grows here too.
    Current() = std::make_unique<SilentBackend>();
    g_device = false;
    ++g_generation;
}

void Audio::Shutdown() { UseSilent(); }

AudioBackend& Audio::backend() { return *Current(); }
bool Audio::hasDevice() { return g_device; }
std::string Audio::backendName() { return Current()->name(); }
unsigned Audio::generation() { return g_generation; }

}  // namespace engine
