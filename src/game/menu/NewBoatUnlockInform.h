#pragma once
// The garage notice that a new boat can be bought with the cash at hand.
#include "engine/core/Component.h"

namespace game {

class NewBoatUnlockInform : public engine::Component {
public:
    engine::Ref<engine::GameObject> NewBoatUnlockMSG;

    void OnFirstActive() override;
    void UnlockNewBoatInformMsg_Click();
    void UnlockNewBoatInformMsg_Cross_Click();
};

}  // namespace game
