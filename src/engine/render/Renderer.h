#pragma once
// Draws the world: the active camera's view of every mesh renderer, the
// sky, the water (with its reflection pass), particles, then the screen
// overlays (UI, activity spinner). Needs a current GL context (the desktop
// shell's window); without one every call does nothing.
#include <functional>

#include "engine/render/Bitmap.h"

namespace engine {

struct FrameStats {
    int drawCalls = 0;
    long triangles = 0;
    int meshRenderers = 0;
    int culled = 0;  // renderers outside the view, skipped (all passes)
    int particles = 0;
    int closedGroups = 0;  // groups of closed meshes drawn without their backs (all passes)
    bool reflectionPass = false;
    bool sceneSkipped = false;  // the interface covered the whole screen: no 3D drawn
    float sceneScale = 1.f;     // the 3D scene's resolution against the window's
};

class Renderer {
public:
    // Compiles the shaders; call with the context current. False on failure.
    static bool Init();
    static void Shutdown();
    static bool ready();

    // Draws one frame into the current framebuffer of the given size.
    static void DrawFrame(int width, int height);
    // The current back buffer (call after DrawFrame, before the swap), top row first.
    static Bitmap ReadPixels(int width, int height);
    static const FrameStats& stats();

    // Resolution of the 3D scene against the window's (the interface is always
    // drawn at the window's own): 0.25 to 1, or 0 for the renderer's choice.
    static void SetSceneScale(float scale);
    static float sceneScale();

    // Screen overlays drawn after the 3D scene, in order of installation
    // (the UI drawer installs itself here). Returns an id for removal.
    using Overlay = std::function<void(int width, int height)>;
    // Overlays are drawn over the 3D scene in the order added; those added
    // `underInterface` (labels that belong to the scene) before all others.
    static int AddOverlay(Overlay overlay, bool underInterface = false);
    // Drawn into the 3D scene's own target (its size, which the lower 3D
    // resolution makes smaller than the screen) after everything in it, with
    // its depth buffer: for things that stand in the scene.
    static int AddSceneOverlay(Overlay overlay);
    static void RemoveOverlay(int id);

    // Asked at the start of each frame whether the interface will hide the
    // whole screen; when it answers yes the 3D scene and the labels that
    // belong to it are not drawn (the UI drawer installs it). Empty: never.
    using CoverTest = std::function<bool(int width, int height)>;
    static void SetCoverTest(CoverTest test);

    // Called after each phase of a frame with its name ("prepare",
    // "reflOpaque", "reflection", "clear", "opaque", "water", "sky",
    // "seeThrough", "spray", "sceneOverlays", "layout", "stretch",
    // "interface"): for profiling a frame phase by phase (the hook may
    // finish the GL work and read a clock). Empty: none.
    using PhaseHook = std::function<void(const char* phase)>;
    static void SetPhaseHook(PhaseHook hook);
};

}  // namespace engine
