#pragma once
// The game-centre service. This build has none: authenticating only logs,
// the rest does nothing.
#include <string>

namespace game {

class LeaderboardManager {
public:
    static void AuthenticateToGameCenter();
    static void ReportScore(long long score, const std::string& leaderboardID);
    static void ReportProgress(const std::string& achievementId, double progress);
    static void ShowLeaderboard();
};

}  // namespace game
