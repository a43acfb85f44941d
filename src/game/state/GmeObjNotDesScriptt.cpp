/*
 * Maintains a single surviving instance, claimed either by OnCreate or by an earlier call to
 * Instance.
 */
#include "game/state/GmeObjNotDesScriptt.h"

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

engine::Ref<GmeObjNotDesScriptt> GmeObjNotDesScriptt::_instance;

GmeObjNotDesScriptt* GmeObjNotDesScriptt::Instance() {
    if (!_instance) {
        _instance = FindObjectOfType<GmeObjNotDesScriptt>();
        if (_instance) DontDestroyOnLoad(_instance->gameObject());
    }
    return _instance.get();
}

void GmeObjNotDesScriptt::OnCreate() {
    if (PrefStore::GetInt(keys::LowerDvc) == 1) {
        Destroy(gameObject());
        return;
    }
    // If Instance already adopted this very object, neither branch applies and it simply stays.
    if (!_instance) {
        _instance = this;
        DontDestroyOnLoad(gameObject());
    } else if (_instance != this) {
        Destroy(gameObject());
    }
}

void GmeObjNotDesScriptt::OnDestroyed() {
    // Only the holder clears the reference; a duplicate being destroyed must leave the survivor
    // registered.
    if (_instance == this) _instance.reset();
}

}  // namespace game
