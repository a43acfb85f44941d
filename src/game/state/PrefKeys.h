/*
 * Gives the code one constant for each stored key, plus helpers that append numbers or names to a
 * prefix. A string here is the link to data already saved on a device, so changing its spelling,
 * odd or not, makes the old value unreachable. The constants can be renamed freely as long as
 * their strings stay the same.
 */
#pragma once
// Every stored key of the game, spelled exactly as it is stored. Keys made of
// a prefix and a number are built with Key(prefix, n) (decimal, no leading zeros).
#include <string>
#include <string_view>

namespace game::keys {

inline std::string Key(std::string_view prefix, int n) { return std::string(prefix) + std::to_string(n); }
// The numbers are joined without a separator, so a pair is unique only while the digits cannot be
// split in two ways: 1 and 12 give the same ending as 11 and 2.
inline std::string Key(std::string_view prefix, int a, int b) { return Key(Key(prefix, a), b); }
// Serves keys that end in text, such as a scene name; a number as second argument picks the int
// overload instead.
inline std::string Key(std::string_view prefix, std::string_view suffix) {
    return std::string(prefix) + std::string(suffix);
}

// Economy and progress
inline constexpr const char* CashDB = "CashDB";
// Level 2 is stored as EUnlockedLevel2.
inline constexpr const char* EUnlockedLevel = "EUnlockedLevel";  // + level 2..12
inline constexpr const char* MUnlockedLevel = "MUnlockedLevel";
inline constexpr const char* HUnlockedLevel = "HUnlockedLevel";
inline constexpr const char* AchiveDB = "AchiveDB";  // + 1..3
inline constexpr const char* Next = "Next";
inline constexpr const char* TutDB = "TutDB";
inline constexpr const char* NosTutDB = "NosTutDB";

// Boats and paint
inline constexpr const char* SelectedBoat = "SelectedBoat";
inline constexpr const char* PlayerVehicle = "PlayerVehicle";
inline constexpr const char* PlayerName = "PlayerName";
inline constexpr const char* SetPlayerName = "SetPlayerName";
inline constexpr const char* PlyerMatSelDB = "PlyerMatSelDB";  // + boat 1..9
// The swatch comes first: swatch 2 of boat 5 is SetMaterial25, and swapping the arguments would
// address swatch 5 of boat 2. One digit each keeps the pairs distinct.
inline constexpr const char* SetMaterial = "SetMaterial";      // + swatch 0..3 + boat 1..9
// Indexed directly by boat number, so boat 2 reads BoatTwoPurcahsed. Entries 0 and 1 are null and
// must not be passed on as a key; valid indexes end at 9.
inline constexpr const char* BoatPurchased[10] = {nullptr,
                                                  nullptr,
                                                  "BoatTwoPurcahsed",
                                                  "BoatThreePurcahsed",
                                                  "BoatFourPurcahsed",
                                                  "BoatFivePurcahsed",
                                                  "BoatSixPurcahsed",
                                                  "BoatSevenPurcahsed",
                                                  "BoatEightPurcahsed",
                                                  "BoatNinePurcahsed"};

// Race setup
inline constexpr const char* RaceTypeDb = "RaceTypeDb";
// A separate entry from Laps further down; a value written under one is not seen under the other.
inline constexpr const char* LapNoDb = "LapNoDb";
inline constexpr const char* AiRacerNoDb = "AiRacerNoDb";
inline constexpr const char* DifficultyDb = "DifficultyDb";

// Settings
inline constexpr const char* SoundStatus = "Sound Status";
inline constexpr const char* Vibration = "Vibration";
inline constexpr const char* Controls = "Controls";
inline constexpr const char* SetControlFirstTime = "SetControlFirstTime";
inline constexpr const char* OnceTimeSeta = "OnceTimeSeta";
inline constexpr const char* LanguageSet = "LanguageSet";
inline constexpr const char* PolicyCheckDB = "PolicyCheckDB";

// Device
inline constexpr const char* LowerDvc = "LowerDvc";

// Daily reward
inline constexpr const char* FTime = "FTime";
inline constexpr const char* PlayDate = "PlayDate";
inline constexpr const char* ClaimRewardDB = "ClaimRewardDB";

// Race records and race-only keys
inline constexpr const char* BestTime = "BestTime";            // + scene name
// Shares its beginning with BestTime, so a scene name starting with "Float" would make keys of the
// two families meet.
inline constexpr const char* BestTimeFloat = "BestTimeFloat";  // + scene name
inline constexpr const char* RateusDB = "RateusDB";
inline constexpr const char* blinkOnce = "blinkOnce";
inline constexpr const char* MasterVolume = "MasterVolume";
inline constexpr const char* Laps = "Laps";
inline constexpr const char* Opponents = "Opponents";
inline constexpr const char* AiDifficulty = "AiDifficulty";
// Inside namespace game the plain name RaceType is the enum, so this string has to be written as
// keys::RaceType. Its stored key also differs from RaceTypeDb.
inline constexpr const char* RaceType = "RaceType";
inline constexpr const char* Currency = "Currency";

// Adverts and rewarded videos
inline constexpr const char* PServicesDB = "PServicesDB";
// Set to 1 once the services check has stored PServicesDB; while it is nonzero that result is kept
// and the device is not examined again.
inline constexpr const char* CheckOnceDB1 = "CheckOnceDB1";
// Any nonzero value keeps the rectangle banner from being initialised and loaded, just as
// PServicesDB does.
inline constexpr const char* ADSafeDB = "ADSafeDB";
inline constexpr const char* LoadAdCallDB = "LoadAdCallDB";
inline constexpr const char* PauseAdCallDB = "PauseAdCallDB";
inline constexpr const char* LvlCompleteAdCallDB = "LvlCompleteAdCallDB";
inline constexpr const char* RewardAdCallDB = "RewardAdCallDB";
inline constexpr const char* RewardWacthed = "RewardWacthed";
inline constexpr const char* GeneralReward = "GeneralReward";
inline constexpr const char* RewardInCoinStore = "RewardInCoinStore";

// Analytics availability flag: 1 = the service is not available.
inline constexpr const char* AnalyticsUnavailable = "AnalyticsUnavailableDB";

// Legacy race scenes and legacy menu
inline constexpr const char* Score = "Score";
// Vehicle 3 is stored as car3.
inline constexpr const char* car = "car";  // + vehicle index
inline constexpr const char* selectcar = "selectcar";
inline constexpr const char* Music = "Music";
inline constexpr const char* levelslockAA = "levelslockAA";
inline constexpr const char* levelslockBB = "levelslockBB";

}  // namespace game::keys
