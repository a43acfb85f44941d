#pragma once
// Clicks from code, through the same hit testing and event delivery as a
// mouse or a finger, so that a click by object path reaches exactly what a
// player's click at that spot would reach. Used by scripted play-throughs
// and tests; works headless (nothing needs to be drawn).
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct ClickResult {
    bool ok = false;
    std::string reason;             // why the click failed (empty when ok)
    GameObject* hit = nullptr;      // topmost object under the pointer
    GameObject* handler = nullptr;  // object whose click handlers ran (nullptr when none)
    explicit operator bool() const { return ok; }
};

class UiPointer {
public:
    // Pointer down and up at a screen position (pixels, origin bottom-left).
    // Fails when nothing hit-testable is there.
    static ClickResult ClickAt(float x, float y);
    static ClickResult ClickAt(Vector2 position) { return ClickAt(position.x, position.y); }
    // Clicks the centre of the object's rectangle. Fails, with the reason,
    // when the object is missing or inactive, not on a canvas, has no area or
    // lies off screen, is not hit-testable (nothing of it catches the pointer),
    // is covered by another widget, or its handler is not interactable.
    static ClickResult ClickObject(GameObject* object);
    // A finger put down on the centre of the object and kept there (an
    // on-screen pedal held), under a scripted pointer id (<= -3); the same
    // checks as ClickObject. Release lifts it where it went down.
    static ClickResult PressObject(GameObject* object, int pointerId);
    static void Release(int pointerId);
    static bool IsHeld(int pointerId);

    // Whether a click on the object would reach it; the reason when not.
    static bool CanClick(GameObject* object, std::string& reason);

    // "Root/Child/Leaf" for messages.
    static std::string PathOf(const GameObject* object);
};

}  // namespace engine
