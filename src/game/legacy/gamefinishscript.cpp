/*
 * Ranks racers by the order in which they enter the trigger and settles the race once, when the
 * player enters. crossed_ filters repeat contacts before count rises, so count is the player's
 * place at that moment. Racers arriving later still raise it but change no result.
 */
#include "game/legacy/gamefinishscript.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/legacy/GameManager.h"
#include "game/legacy/LevelData.h"
#include "game/legacy/RacerBody.h"
#include "platform/vehicle/VehicleController.h"

namespace game {

using namespace engine;

void gamefinishscript::OnFirstActive() {
    GameObject* title = GameObject::Find("WavoCanvas/finishtitle");
    if (title) finishtitle = title->GetComponent<Text>();
    if (!finishtitle) Log::Warning("gamefinishscript: no WavoCanvas/finishtitle");
}

void gamefinishscript::OnTriggerEnter(Collider* other) {
    GameObject* racer = RacerBody(other);
    if (!racer || !other->attachedRigidbody()) return;  // a course volume, not a racer
    if (std::any_of(crossed_.begin(), crossed_.end(), [racer](const Ref<GameObject>& r) { return r == racer; })) return;
    crossed_.emplace_back(racer);
    ++count;
    if (!racer->CompareTag("Player") || playerDecided_) return;
    playerDecided_ = true;
    if (count == 1) {
        if (gamemanagerscript) gamemanagerscript->LevelComplete();
        if (finishtitle) finishtitle->SetText("You Are 1st");
        return;
    }
    if (levelDataScript)
        for (const Ref<platform::VehicleController>& ship : levelDataScript->Shipscontrol)
            if (ship) ship->canControl = true;
    if (gamemanagerscript) gamemanagerscript->LevelFailed();
    // count is at least 2 here; from fourth place on neither line matches and the text stays as it
    // was.
    if (finishtitle && count == 2) finishtitle->SetText("You Are 2nd");
    if (finishtitle && count == 3) finishtitle->SetText("You Are 3rd");
}

}  // namespace game
