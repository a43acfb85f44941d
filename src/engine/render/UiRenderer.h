#pragma once
// Draws the UI model (engine/ui): every active root canvas in order, each
// laid out by the model, its images (sprites from the content library, with
// fills, nine-slice panels and rotation) and texts (through TextRenderer,
// aligned in their rectangles). Widgets that can be pressed are tinted by
// their state (darker when pressed, faded when disabled).
namespace engine {

class UiRenderer {
public:
    // Adds the UI to the renderer's overlays (once) and installs the real
    // text measurer in the UI model.
    static void Install();
    static void Uninstall();
    static bool installed();
    // Draws every canvas now onto a screen of the given size. What lies
    // under a whole-screen opaque image is not drawn.
    static void DrawCanvases(int width, int height);
    // Lays the canvases out for the coming DrawCanvases and tells whether
    // they hide the whole screen (the renderer then skips the 3D scene).
    static bool CoversScreen(int width, int height);
    // Items drawn in the last DrawCanvases (images and text lines).
    static int lastDrawnItems();
};

}  // namespace engine
