/*
 * Sets each padlock from SwatchUnlocked() for its index and boat, on activation and again every
 * frame.
 */
#include "game/menu/SwatchLockIcons.h"

#include "engine/core/GameObject.h"
#include "game/menu/Customization.h"

namespace game {

void SwatchLockIcons::Refresh() {
    for (size_t k = 0; k < locks.size(); ++k)
        SetActive(locks[k], !Customization::SwatchUnlocked(static_cast<int>(k), boat));
}

}  // namespace game
