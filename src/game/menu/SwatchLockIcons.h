#pragma once
// The padlocks on one boat's paint swatches: while the paint panel is open,
// a swatch shows its padlock exactly while it is still locked (its
// "SetMaterial" key is not 1), so an unlock shows at once.
#include <vector>

#include "engine/core/Component.h"

namespace game {

class SwatchLockIcons : public engine::Component {
public:
    int boat = 0;                                        // 1..9
    std::vector<engine::Ref<engine::GameObject>> locks;  // index = swatch 0..3; may hold empty refs

    void OnActivate() override { Refresh(); }
    void OnFrame() override { Refresh(); }
    void Refresh();
};

}  // namespace game
