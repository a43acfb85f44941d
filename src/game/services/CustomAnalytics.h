#pragma once
// The game's analytics events. Events go to the local analytics service:
// one JSON object per line with a timestamp, appended to analytics.jsonl in
// the application's data folder (nothing is written while that folder is
// unset). Events are dropped while the stored availability flag
// (game::keys::AnalyticsUnavailable) is 1. The file is kept to kMaxLogBytes:
// when an event would find it that large it becomes analytics.1.jsonl (the
// earlier one of that name is dropped) and a new file begins.
#include <cstddef>
#include <string>
#include <vector>

namespace game {

class CustomAnalytics {
public:
    static constexpr size_t kMaxLogBytes = 1 << 20;

    // Spaces in the name become underscores.
    static void eventMessage(const std::string& eventName);

    // The file events are appended to ("" while the data path is unset).
    static std::string LogPath();
    // The one earlier file kept ("" while the data path is unset).
    static std::string EarlierLogPath();
    // Every event name in the current file, in order (tests, diagnostics).
    static std::vector<std::string> ReadEvents();

    // The race's occasions ("start", "clear", "failed", "Restart", "Next"):
    // two events P + occasion + "_" + level and P + occasion + "_" + type +
    // "_" + level, from the stored race setup (difficulty, race type) and the level of the
    // active scene; nothing on a device of class 1 ("LowerDvc" 1).
    static void SendRaceEvents(const std::string& occasion);
};

}  // namespace game
