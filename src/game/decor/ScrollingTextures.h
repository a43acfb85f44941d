#pragma once
// Scrolls the main texture of its object's material (slot 0): from 2 s on,
// every 0.05 s the offset is set to the seconds since start times the two
// speeds, while `scroll` is on. Flags and water strips look alive with it.
#include "engine/core/Component.h"

namespace game {

class ScrollingTextures : public engine::Component {
public:
    ScrollingTextures();

    float horizontalScrollSpeed = 0.25f;
    float verticalScrollSpeed = 0.25f;
    bool scroll = true;

    void DoActivateTrigger();  // toggles scroll
    void MyUpdateCaller();

    void OnFirstActive() override;
    void OnDeactivate() override;
};

}  // namespace game
