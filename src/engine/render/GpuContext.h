#pragma once
// Tracks whether a GL context is current, so GPU copies of meshes and
// textures are created lazily and released only while their context lives.
#include <cstdint>

namespace engine {

class GpuContext {
public:
    static bool current();
    // The generation grows every time a context is made or lost; a GPU handle
    // made under another generation is stale and must not be deleted.
    static uint32_t generation();
    static void Begin();
    static void End();
};

}  // namespace engine
