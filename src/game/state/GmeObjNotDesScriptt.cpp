#include "game/state/GmeObjNotDesScriptt.h"

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

GmeObjNotDesScriptt* GmeObjNotDesScriptt::_instance = nullptr;

GmeObjNotDesScriptt* GmeObjNotDesScriptt::Instance() {
    if (!_instance) {
        _instance = FindObjectOfType<GmeObjNotDesScriptt>();
        if (_instance) DontDestroyOnLoad(_instance->gameObject());
    }
    return _instance;
}

void GmeObjNotDesScriptt::OnCreate() {
    if (PrefStore::GetInt(keys::LowerDvc) == 1) {
        Destroy(gameObject());
        return;
    }
    if (!_instance) {
        _instance = this;
        DontDestroyOnLoad(gameObject());
    } else if (_instance != this) {
        Destroy(gameObject());
    }
}

void GmeObjNotDesScriptt::OnDestroyed() {
    // The stored instance never dangles (the world is reset between test runs).
    if (_instance == this) _instance = nullptr;
}

}  // namespace game
