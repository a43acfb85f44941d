#pragma once
// The 3D scene at a lower resolution than the window: drawn into an
// offscreen picture (colour and depth) of the scaled size, then stretched
// onto the window with linear filtering before the interface is drawn at
// the window's own resolution. Needs a current GL context.
namespace engine {

class SceneTarget {
public:
    // The scene's size for a window and a scale (each side at least 1 pixel).
    static void ScaledSize(int width, int height, float scale, int& sceneWidth, int& sceneHeight);
    // Binds an offscreen target of the size (made or resized as needed);
    // false when the driver cannot make one (then draw straight to the window).
    static bool Bind(int sceneWidth, int sceneHeight);
    // The bound target's framebuffer name (0 before Bind).
    static unsigned framebuffer();
    // Stretches the target onto the window's framebuffer and binds the window's.
    static void Present(int sceneWidth, int sceneHeight, int width, int height);
    static void Release();

    // The scale the renderer picks by itself: below 1 only on a software
    // rasteriser (every pixel costs CPU time there), 1 on graphics hardware.
    static float AutomaticScale();
    static constexpr float kSoftwareScale = 0.75f;
};

}  // namespace engine
