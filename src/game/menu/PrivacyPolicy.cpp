#include "game/menu/PrivacyPolicy.h"

#include "engine/prefs/PrefStore.h"
#include "game/menu/MenuServices.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

void PrivacyPolicy::OnFirstActive() {
    if (privacyPolicyDialogue) privacyPolicyDialogue->SetActive(PrefStore::GetInt(keys::PolicyCheckDB) != 1);
}

void PrivacyPolicy::AgreeBtnClicked() {
    if (privacyPolicyDialogue) privacyPolicyDialogue->SetActive(false);
    PrefStore::SetInt(keys::PolicyCheckDB, 1);
}

void PrivacyPolicy::ShowPrivacyClicked() { OpenMenuLink(policyUrl); }

}  // namespace game
