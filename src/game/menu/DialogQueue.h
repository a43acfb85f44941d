#pragma once
// One dialog at a time. Each dialog is a full-screen dimmed panel holding its
// box; its own handlers raise it (activate the panel) and answer it
// (deactivate it). Of the raised dialogs only the first in `dialogs` (the
// order of precedence, top first) is drawn and takes clicks; every other
// raised dialog waits, still active, with its backdrop off and its contents
// hidden, and comes up in its turn once the ones before it are answered.
// Nothing is dropped: a dialog raised while another is up waits for it.
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class DialogQueue : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> dialogs;

    void OnAfterFrame() override { Arrange(); }
    // Shows the first raised dialog and holds back the others.
    void Arrange();
    // The dialog on screen (nullptr when none is raised).
    engine::GameObject* Shown() const;
    bool IsWaiting(const engine::GameObject* dialog) const { return held_.count(dialog) != 0; }

private:
    void Hold(engine::GameObject& dialog);
    void Release(engine::GameObject& dialog);
    // The children a waiting dialog had active, given back when its turn comes.
    std::unordered_map<const engine::GameObject*, std::vector<engine::Ref<engine::GameObject>>> held_;
};

}  // namespace game
