#include "game/services/CustomAnalytics.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/SceneManager.h"
#include "engine/device/Application.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"

namespace game {

using engine::PrefStore;

std::string CustomAnalytics::LogPath() {
    const std::string& dir = engine::Application::dataPath();
    if (dir.empty()) return {};
    return dir + "/analytics.jsonl";
}

std::string CustomAnalytics::EarlierLogPath() {
    const std::string& dir = engine::Application::dataPath();
    if (dir.empty()) return {};
    return dir + "/analytics.1.jsonl";
}

void CustomAnalytics::eventMessage(const std::string& eventName) {
    if (PrefStore::GetInt(keys::AnalyticsUnavailable) != 0) return;
    std::string name = eventName;
    for (char& c : name)
        if (c == ' ') c = '_';
    const std::string path = LogPath();
    if (path.empty()) return;
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    nlohmann::json line = {{"event", name}, {"time", ms}};
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) >= kMaxLogBytes && !ec)
        std::filesystem::rename(path, EarlierLogPath(), ec);  // on failure the file just grows on
    std::ofstream out(path, std::ios::app);
    if (out) out << line.dump() << '\n';
}

std::vector<std::string> CustomAnalytics::ReadEvents() {
    std::vector<std::string> events;
    const std::string path = LogPath();
    if (path.empty()) return events;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("event") && j["event"].is_string()) events.push_back(j["event"]);
    }
    return events;
}

void CustomAnalytics::SendRaceEvents(const std::string& occasion) {
    if (PrefStore::GetInt(keys::LowerDvc) == 1) return;
    static const char* const kPrefix[] = {"EasyMode_", "MediumMode_", "HardMode_"};
    static const char* const kType[] = {"Circuit", "Checkpoint", "LapKnokout"};
    const int difficulty = PrefStore::GetInt(keys::DifficultyDb);
    if (difficulty < 0 || difficulty > 2) return;
    const int raceType = PrefStore::GetInt(keys::RaceTypeDb);
    const std::string level = std::to_string(engine::SceneManager::activeBuildIndex() - 1);
    const std::string p = std::string(kPrefix[difficulty]) + occasion + "_";
    eventMessage(p + level);
    if (raceType >= 0 && raceType <= 2) eventMessage(p + kType[raceType] + "_" + level);
}

}  // namespace game
