/*
 * Accepts score, progress and leaderboard calls without keeping any state, so callers may make
 * them in any order and get no result.
 */
#include "game/services/LeaderboardManager.h"

#include "engine/core/Log.h"

namespace game {

void LeaderboardManager::AuthenticateToGameCenter() { engine::Log::Info("Authenicate Call"); }
void LeaderboardManager::ReportScore(long long, const std::string&) {}
void LeaderboardManager::ReportProgress(const std::string&, double) {}
void LeaderboardManager::ShowLeaderboard() {}

}  // namespace game
