/*
 * Slides a material's texture offset from a repeating timer, with a switch that holds it still.
 */
#include "game/decor/ScrollingTextures.h"

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

namespace game {

using namespace engine;

ScrollingTextures::ScrollingTextures() { Bind("MyUpdateCaller", &ScrollingTextures::MyUpdateCaller); }

void ScrollingTextures::DoActivateTrigger() { scroll = !scroll; }

void ScrollingTextures::OnFirstActive() { InvokeRepeating("MyUpdateCaller", 2.f, 0.05f); }

void ScrollingTextures::OnDeactivate() { CancelInvoke(); }

void ScrollingTextures::MyUpdateCaller() {
    if (!scroll) return;
    MeshRenderer* r = GetComponent<MeshRenderer>();
    if (!r || r->materials().empty()) return;
    // The offset comes from absolute time, not a running sum, so switching back on resumes where
    // the clock is: at 10 s and speed 0.25 it is 2.5.
    const float t = Time::time();
    r->materials()[0].textureOffset = {t * horizontalScrollSpeed, t * verticalScrollSpeed};
}

}  // namespace game
