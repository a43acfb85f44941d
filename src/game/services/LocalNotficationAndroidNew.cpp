/*
 * Keeps a series of reminders pending for a player who has left. The first activation clears old
 * reminders and draws the text variant; pausing or quitting then goes through QuitYes to
 * NotifiSendCallFuncc, which schedules what Series builds. Cancelling comes before scheduling, so
 * repeated pauses replace the series instead of piling up copies.
 */
#include "game/services/LocalNotficationAndroidNew.h"

#include "engine/core/Random.h"
#include "engine/device/Device.h"

namespace game {

using namespace engine;
using platform::LocalNotifications;
using platform::NotificationRequest;

namespace {
bool OnAndroid() { return Device::platform() == Platform::Android; }

NotificationRequest Reminder(double days, const char* title, const char* message) {
    NotificationRequest r;
    r.Delay = days;
    r.Title = title;
    r.Message = message;
    return r;
}
}  // namespace

std::vector<NotificationRequest> LocalNotficationAndroidNew::Series(int number) {
    // Any number other than 2 selects the first variant, so the default of 1 also serves if a
    // pause comes before the draw.
    return {number == 2 ? Reminder(1, "You haven't play any Race today", "Chance to win a new Boat?")
                        : Reminder(1, "Chance to win a new Boat?", "Come and Enjoy Tiderunner"),
            Reminder(7, "Chance to win a new Boat?", "Come and Beat the opponents"),
            Reminder(15, "Long Time No See?", "Opponents are waiting for you"),
            Reminder(30, "Last Chance to win a new Boat", "New Boats are ready to unlock")};
}

void LocalNotficationAndroidNew::OnFirstActive() {
    // Off Android nothing at all happens, not even the draw: the seeded
    // generator's sequence stays the same on every other platform.
    if (!OnAndroid()) return;
    LocalNotifications::Get().CancelAll();
    Number = Random::Range(1, 3);
}

// The flag is ignored: going away and coming back both restart the delays.
void LocalNotficationAndroidNew::OnAppPause(bool) { QuitYes(); }

void LocalNotficationAndroidNew::QuitYes() {
    if (!OnAndroid()) return;
    LocalNotifications::Get().CancelAll();
    NotifiSendCallFuncc();
}

void LocalNotficationAndroidNew::NotifiSendCallFuncc() {
    if (!OnAndroid()) return;
    LocalNotifications& service = LocalNotifications::Get();
    service.CancelAll();
    for (NotificationRequest r : Series(Number)) {
        // Series leaves the ids at 0, so each reminder gets its own draw here; one pass takes four
        // draws from the generator.
        r.Id = Random::Range(0, 2147483647);
        service.Schedule(r);
    }
}

}  // namespace game
