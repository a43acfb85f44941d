#pragma once
// The result panel's offer to double the win cash with a rewarded video: its
// button posts the request, and once the video's reward comes back
// ("RewardWacthed" 1) the race amount is paid again and the panel's cash
// text shows the doubled total ("2000+", "4000+", "6000+"); with no video
// ("RewardWacthed" 2) the no-video message is shown. Hidden on devices
// without adverts ("PServicesDB" 1).
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class DoubleTheScore : public engine::Component {
public:
    engine::Ref<engine::GameObject> BtnOb2x, RewadrdAdBtn, AnimBtn, VideoNotAvailable;
    engine::Ref<engine::Text> ScoreText;
    engine::Ref<engine::Image> DoubCoinImge;
    int Counter = 0;

    void OnActivate() override;
    void OnAfterFrame() override;
    void ShowRewardAd_BtnClick();

    // The bonus for a difficulty ("DifficultyDb"), and the text that shows it.
    static int BonusFor(int difficulty);
    static const char* TextFor(int difficulty);
};

}  // namespace game
