/*
 * Shows the consent dialog on first activation unless the stored PolicyCheckDB value is 1;
 * agreeing hides the dialog and stores that 1, while opening the policy link changes neither.
 */
#include "game/menu/PrivacyPolicy.h"

#include "engine/prefs/PrefStore.h"
#include "game/menu/MenuServices.h"
#include "game/state/PrefKeys.h"
#include "game/state/Wiring.h"

namespace game {

using namespace engine;

void PrivacyPolicy::OnFirstActive() {
    ReportUnwired(*this, "PrivacyPolicy", {Wire::Of("privacyPolicyDialogue", privacyPolicyDialogue)});
    SetActive(privacyPolicyDialogue, PrefStore::GetInt(keys::PolicyCheckDB) != 1);
}

void PrivacyPolicy::AgreeBtnClicked() {
    SetActive(privacyPolicyDialogue, false);
    PrefStore::SetInt(keys::PolicyCheckDB, 1);
}

void PrivacyPolicy::ShowPrivacyClicked() { OpenMenuLink(policyUrl); }

}  // namespace game
