#pragma once
// Screen-space drawing for the UI, text and overlays: batched, textured,
// coloured quads in pixels (origin at the top left, y down).
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Draw2D {
public:
    // Starts a batch for a screen of the given size. Draws nothing without a context.
    static void Begin(int screenWidth, int screenHeight);
    static void Rect(float x, float y, float w, float h, const Vector4& color);
    // A textured quad; uv0/uv1 are the top-left and bottom-right texture coordinates.
    static void Sprite(float x, float y, float w, float h, const Texture* tex, const Vector4& tint = Vector4(1.f),
                       Vector2 uv0 = {0.f, 0.f}, Vector2 uv1 = {1.f, 1.f});
    // A quad given by four corners (clockwise from top left), for rotated sprites.
    static void Quad(const Vector2 corners[4], const Texture* tex, const Vector4& tint, Vector2 uv0 = {0.f, 0.f},
                     Vector2 uv1 = {1.f, 1.f});
    // A texture whose colours are already multiplied by their alpha (a
    // picture of several layers blended together beforehand), laid over
    // what is drawn as those layers would have been, one after another.
    static void SpritePremultiplied(float x, float y, float w, float h, const Texture* tex);
    // A quad with its own texture coordinate at each corner.
    static void QuadUv(const Vector2 corners[4], const Vector2 uvs[4], const Texture* tex, const Vector4& tint);
    static void End();

    // Between BeginRecording and Replay the batches are only collected:
    // nothing reaches GL (no draw, no upload, no state) until Replay draws
    // them all, in order, into the framebuffer then bound, from one upload.
    // The renderer records the interface while the rasteriser still works
    // on the 3D scene, and replays it once the scene is on the screen.
    static void BeginRecording();
    static void Replay();
    static bool recording();

    static void Shutdown();
    static int drawCalls();  // batches flushed since Begin (drawn by the last Replay, when recorded)
    // Screen pixels covered by the quads drawn since ResetShadedPixels (the
    // renderer resets it at the start of each frame), clipped to the screen.
    static double shadedPixels();
    static void ResetShadedPixels();
};

}  // namespace engine
