/*
 * Keeps the list of pending notifications as JSON on disk and hands out the one installed service.
 * Schedule reads the whole list, appends to it and writes it back; CancelAll writes an empty one.
 * Write also keeps a copy in memory_, which Pending returns only while there is no data folder.
 * Nothing here raises a notification: an entry stays listed after its time until CancelAll.
 */
#include "platform/services/LocalNotifications.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/device/Application.h"

namespace platform {

namespace {

// Created on first use, so Install works however early it is called.
std::unique_ptr<LocalNotifications>& Installed() {
    static std::unique_ptr<LocalNotifications> s;
    return s;
}

long long Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

nlohmann::json ToJson(const ScheduledNotification& n) {
    const NotificationRequest& r = n.request;
    return {{"id", r.Id},
            {"delayDays", r.Delay},
            {"fireAt", n.fireAt},
            {"title", r.Title},
            {"message", r.Message},
            {"ticker", r.Ticker},
            {"sound", r.Sound},
            {"vibrate", r.Vibrate},
            {"light", r.Light},
            {"smallIcon", r.SmallIcon},
            {"smallIconColor", {r.SmallIconColor[0], r.SmallIconColor[1], r.SmallIconColor[2], r.SmallIconColor[3]}},
            {"largeIcon", r.LargeIcon}};
}

// Only an integer id is required. Other missing keys take fallbacks that repeat the defaults of
// NotificationRequest, so change both together.
bool FromJson(const nlohmann::json& j, ScheduledNotification& n) {
    if (!j.is_object() || !j.contains("id") || !j["id"].is_number_integer()) return false;
    NotificationRequest& r = n.request;
    r.Id = j["id"].get<int>();
    r.Delay = j.value("delayDays", 0.0);
    n.fireAt = j.value("fireAt", 0LL);
    r.Title = j.value("title", std::string());
    r.Message = j.value("message", std::string());
    r.Ticker = j.value("ticker", std::string("Ticker"));
    r.Sound = j.value("sound", true);
    r.Vibrate = j.value("vibrate", true);
    r.Light = j.value("light", true);
    r.SmallIcon = j.value("smallIcon", 0);
    r.LargeIcon = j.value("largeIcon", std::string("app_icon"));
    return true;
}

}  // namespace

LocalNotifications& LocalNotifications::Get() {
    if (!Installed()) Installed() = std::make_unique<FileNotifications>();
    return *Installed();
}

// Destroys the previous service, so references obtained from Get before this must not be used
// again. Installing null makes the next Get create the file service.
void LocalNotifications::Install(std::unique_ptr<LocalNotifications> service) { Installed() = std::move(service); }

std::string FileNotifications::FilePath() {
    const std::string& dir = engine::Application::dataPath();
    return dir.empty() ? std::string() : dir + "/notifications.json";
}

std::vector<ScheduledNotification> FileNotifications::Pending() const {
    const std::string path = FilePath();
    if (path.empty()) return memory_;
    std::vector<ScheduledNotification> all;
    std::ifstream in(path);
    // No file yet simply means nothing is scheduled, so there is no warning.
    if (!in) return all;
    // With exceptions turned off, malformed text gives a value that isn't an object and ends in
    // the warning below.
    const auto j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object() || !j.contains("pending") || !j["pending"].is_array()) {
        engine::Log::Warning("notifications: {} is not a schedule; starting empty", path);
        return all;
    }
    for (const auto& e : j["pending"]) {
        ScheduledNotification n;
        if (FromJson(e, n)) all.push_back(std::move(n));
    }
    return all;
}

void FileNotifications::Write(const std::vector<ScheduledNotification>& all) {
    memory_ = all;
    const std::string path = FilePath();
    if (path.empty()) return;
    nlohmann::json j = {{"pending", nlohmann::json::array()}};
    for (const auto& n : all) j["pending"].push_back(ToJson(n));
    const std::string temp = path + ".tmp";
    {
        // The inner block closes the stream, and so flushes it, before the rename. A failure here
        // returns early and leaves the old schedule in place.
        std::ofstream out(temp, std::ios::trunc);
        if (!out || !(out << j.dump(2) << '\n')) {
            engine::Log::Warning("notifications: cannot write {}", temp);
            return;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) engine::Log::Warning("notifications: cannot replace {}", path);
}

void FileNotifications::Schedule(const NotificationRequest& request) {
    auto all = Pending();
    // Days become whole seconds: a delay of 0.5 fires 43200 s from now.
    all.push_back({request, Now() + static_cast<long long>(std::llround(request.Delay * 86400.0))});
    Write(all);
}

void FileNotifications::CancelAll() { Write({}); }

}  // namespace platform
