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

    // The interface first, the scene under it: the stretch has to wait until
    // the rasteriser has filled the scene's target, so the interface is
    // drawn into the window meanwhile (cleared to clear, its alpha the
    // interface's cover), and the stretched scene is laid under it, filling
    // each pixel by what the interface lets through. The result is the
    // interface over the scene, as with Present then the interface. Needs a
    // window with an alpha channel (WindowHasAlpha); leaves it opaque.
    static bool WindowHasAlpha();
    // On by default; off, the interface is drawn over the stretched scene.
    static void SetInterfaceFirst(bool on);
    static bool interfaceFirst();
    static void BeginInterfaceFirst(int width, int height);
    static void PresentUnder(int sceneWidth, int sceneHeight, int width, int height);
    static void Release();

    // The scale the renderer picks by itself: below 1 only on a software
    // rasteriser (every pixel costs CPU time there), 1 on graphics hardware.
    static float AutomaticScale();
    static constexpr float kSoftwareScale = 0.75f;
};

}  // namespace engine
