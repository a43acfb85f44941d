#pragma once
// A level whose course file cannot be read: instead of an empty race the
// scene says so on the screen and goes back to the menu after a few seconds.
// The reason is written to the log once.
#include <string>

namespace scenes {

class UnreadableCourseScene {
public:
    // Seconds the message stays before the menu loads.
    static constexpr float kSecondsShown = 3.f;
    // The text on the screen.
    static constexpr const char* kMessage = "This course could not be loaded. Back to the menu...";

    // Reads the level's course; when it cannot be read, logs why, builds the
    // message scene and returns true (the level scene is then not built).
    static bool BuildIfUnreadable(int level);
};

}  // namespace scenes
