/*
 * Turns game occasions into JSON lines in a local log and reads their names back. SendRaceEvents
 * builds names from the stored race setup and passes them to eventMessage, which checks the
 * availability flag, cleans the name, rotates a full log and appends. The file is opened anew for
 * each event, so no stream or other state is held between calls.
 */
#include "game/services/CustomAnalytics.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/device/Application.h"
#include "engine/prefs/PrefStore.h"
#include "game/race/RaceSetup.h"
#include "game/state/PrefKeys.h"

namespace game {

using engine::PrefStore;

namespace {

// The race types as the event names spell them.
const std::pair<RaceType, const char*> kTypeWords[] = {
    {RaceType::Circuit, "Circuit"}, {RaceType::Checkpoints, "Checkpoint"}, {RaceType::LapKnockout, "LapKnokout"}};

}  // namespace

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
    // The size is checked before the append, so the file may end up past 1048576 bytes by the last
    // line written. For a file that does not exist yet, file_size returns the largest possible
    // value and sets ec; testing ec afterwards keeps that from counting as a full log.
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
        // With exceptions turned off, a malformed line parses to a discarded value, which is not
        // an object, so it is skipped and reading goes on.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("event") && j["event"].is_string()) events.push_back(j["event"]);
    }
    return events;
}

void CustomAnalytics::SendRaceEvents(const std::string& occasion) {
    if (PrefStore::GetInt(keys::LowerDvc) == 1) return;
    const RaceSetup setup = RaceSetup::Read();
    if (!setup.difficulty) return;
    static const char* const kPrefix[] = {"EasyMode_", "MediumMode_", "HardMode_"};
    const std::string level = std::to_string(setup.level);
    // The difficulty's numeric value indexes kPrefix, so the two must keep the same order. With
    // value 1, level 5, a circuit race and "start", the events are MediumMode_start_5 and
    // MediumMode_start_Circuit_5.
    const std::string p = std::string(kPrefix[static_cast<int>(*setup.difficulty)]) + occasion + "_";
    eventMessage(p + level);
    for (const auto& [type, word] : kTypeWords)
        if (setup.raceType == type) eventMessage(p + word + "_" + level);
}

}  // namespace game
