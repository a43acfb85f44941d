#pragma once
// The platform's local notifications: schedule one with an id, texts and a
// delay, or cancel every pending one of the game. The desktop stand-in keeps
// the pending schedule in notifications.json in the application's data
// folder (written to a temporary file, then renamed over the old one), so
// the schedule survives the process as a phone's does. Without a data
// folder the schedule lives in memory only.
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct NotificationRequest {
    int Id = 0;
    double Delay = 0;  // days from now
    std::string Title, Message;
    std::string Ticker = "Ticker";
    bool Sound = true, Vibrate = true, Light = true;
    int SmallIcon = 0;  // the service's default small icon
    float SmallIconColor[4] = {0.f, 0.5f, 0.f, 1.f};
    std::string LargeIcon = "app_icon";
};

struct ScheduledNotification {
    NotificationRequest request;
    long long fireAt = 0;  // seconds since the epoch
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    virtual void Schedule(const NotificationRequest& request) = 0;
    virtual void CancelAll() = 0;
    virtual std::vector<ScheduledNotification> Pending() const = 0;

    // The installed service (the file stand-in when none was installed).
    static LocalNotifications& Get();
    static void Install(std::unique_ptr<LocalNotifications> service);
};

// The desktop stand-in.
class FileNotifications : public LocalNotifications {
public:
    void Schedule(const NotificationRequest& request) override;
    void CancelAll() override;
    std::vector<ScheduledNotification> Pending() const override;
    // "" while the data folder is unset.
    static std::string FilePath();

private:
    void Write(const std::vector<ScheduledNotification>& all);
    std::vector<ScheduledNotification> memory_;
};

}  // namespace platform
