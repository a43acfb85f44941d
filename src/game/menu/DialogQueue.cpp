/*
 * Decides after each frame which raised dialog may be seen. Arrange asks Shown for the first
 * active entry of `dialogs`, releases it and holds the other active ones. Hold and Release are
 * opposites that share held_: an entry there means the backdrop is off and the listed children
 * were switched off by Hold.
 */
#include "game/menu/DialogQueue.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

namespace game {

using namespace engine;

namespace {
void SetBackdrop(GameObject& dialog, bool on) {
    for (const auto& c : dialog.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get())) g->SetEnabled(on);
}
}  // namespace

GameObject* DialogQueue::Shown() const {
    for (const auto& d : dialogs)
        if (GameObject* g = d.get(); g && g->activeSelf()) return g;
    return nullptr;
}

void DialogQueue::Arrange() {
    GameObject* front = Shown();
    for (const auto& d : dialogs) {
        GameObject* g = d.get();
        if (!g) continue;
        // An answered dialog is inactive and goes to Release too, so its contents are back before
        // it is raised again.
        if (g != front && g->activeSelf())
            Hold(*g);
        else
            Release(*g);
    }
}

void DialogQueue::Hold(GameObject& dialog) {
    // try_emplace keeps an existing entry, so a dialog held for many frames only gains the
    // children switched on since.
    auto [it, added] = held_.try_emplace(&dialog);
    if (added) SetBackdrop(dialog, false);
    // Whatever is switched on while the dialog waits (a selector, a message) waits with it.
    for (Transform* c : dialog.transform().children())
        if (c->gameObject()->activeSelf()) {
            it->second.emplace_back(c->gameObject());
            c->gameObject()->SetActive(false);
        }
}

void DialogQueue::Release(GameObject& dialog) {
    auto it = held_.find(&dialog);
    if (it == held_.end()) return;
    // The list is moved out first because erasing the entry would destroy it.
    std::vector<Ref<GameObject>> children = std::move(it->second);
    held_.erase(it);
    SetBackdrop(dialog, true);
    for (const auto& c : children) SetActive(c, true);
}

}  // namespace game
