/*
 * Asks the window to lock the cursor on every frame.
 */
#include "game/decor/MouseLock.h"

#include "engine/render/Window.h"

namespace game {

void MouseLock::OnFrame() { engine::Window::LockCursor(); }

}  // namespace game
