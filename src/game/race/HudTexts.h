#pragma once
// The race HUD's labels in the eight interface languages ("LanguageSet":
// 0 English, 1 Chinese, 2 German, 3 Spanish, 4 French, 5 Hindi, 6 Japanese,
// 7 Portuguese): the pause panel's title and buttons, the result table's
// column headers and the place headline of the result screen. Every lookup
// returns nullptr (or an empty string) for a language outside 0..7.
#include <string>

namespace game::hud_texts {

enum class HudLabel {
    Paused,
    Resume,
    Restart,
    Menu,
    Sound,
    Vibration,
    Controls,
    Wheel,
    Buttons,
    Tilt,
    Keyboard,
    ColumnPlace,
    ColumnRacer,
    ColumnBoat,
    ColumnBestLap,
    ColumnTime,
    WinToUnlock,
    Count
};
const char* Label(int language, HudLabel label);

// The result screen's headline for a place: "1st!" for a win, "2nd",
// "3rd", "4th"... (in the language's own way of writing it); empty for a
// place below 1 or a language outside 0..7.
std::string PlaceHeadline(int language, int place);

}  // namespace game::hud_texts
