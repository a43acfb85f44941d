#pragma once
// The four reminders that invite the player back, on Android only: every
// pause, every return and a confirmed quit cancel what is pending and
// schedule the series again (1, 7, 15 and 30 days), so the delays count from
// the last time the player left or came back. The first reminder's text is
// one of two variants, drawn when the component first runs.
#include "engine/core/Component.h"
#include "platform/services/LocalNotifications.h"

namespace game {

class LocalNotficationAndroidNew : public engine::Component {
public:
    int Number = 1;  // 1 or 2: the first reminder's variant

    void OnFirstActive() override;
    void OnAppPause(bool paused) override;
    void QuitYes();
    void NotifiSendCallFuncc();

    // The series in scheduling order for a variant (ids left 0).
    static std::vector<platform::NotificationRequest> Series(int number);
};

}  // namespace game
