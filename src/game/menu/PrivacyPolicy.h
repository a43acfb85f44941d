#pragma once
// The consent dialog, shown until the privacy policy has been accepted.
#include <string>

#include "engine/core/Component.h"

namespace game {

class PrivacyPolicy : public engine::Component {
public:
    engine::Ref<engine::GameObject> privacyPolicyDialogue;
    std::string policyUrl = "https://tiderunner.example.com/privacy";

    void OnFirstActive() override;
    void AgreeBtnClicked();
    void ShowPrivacyClicked();
};

}  // namespace game
