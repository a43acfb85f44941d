#pragma once
// The race's shown texts in the eight interface languages ("LanguageSet":
// 0 English, 1 Chinese, 2 German, 3 Spanish, 4 French, 5 Hindi, 6 Japanese,
// 7 Portuguese). Every lookup returns nullptr for a language outside 0..7.
#include "game/race/RaceEnums.h"

namespace game::race_texts {

// The start word shown at the end of the countdown ("GO!").
const char* StartWord(int language);
// The text shown when the player completes the race.
const char* FinishedText(int language);
// Knock-out panel title and reason, and the suffix shown after a racer's name.
const char* KnockoutTitle(int language, RaceType type);
const char* KnockoutReason(int language, RaceType type);
const char* KnockoutInfoSuffix(int language, RaceType type);

// HUD words.
enum class HudWord { Rank, Lap, Current, Total, Checkpoint, Time, Last, Best, WrongWay };
const char* Hud(int language, HudWord word);
// Result table status words.
const char* KnockedOutStatus(int language);
const char* RunningStatus(int language);

}  // namespace game::race_texts
