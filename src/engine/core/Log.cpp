/*
 * Sends each message either to the innermost living Capture or to stderr. The level and the
 * current capture are plain globals without locking, and a Capture swaps both in its constructor
 * and puts them back in its destructor.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
LogLevel gLevel = LogLevel::Info;
Log::Capture* gCapture = nullptr;

const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        default:
            return "";
    }
}
}  // namespace

void Log::SetLevel(LogLevel level) { gLevel = level; }
LogLevel Log::GetLevel() { return gLevel; }

// An unknown word returns false and leaves out untouched.
bool Log::ParseLevel(std::string_view t, LogLevel& out) {
    if (t == "debug")
        out = LogLevel::Debug;
    else if (t == "info")
        out = LogLevel::Info;
    else if (t == "warning" || t == "warn")
        out = LogLevel::Warning;
    else if (t == "error")
        out = LogLevel::Error;
    else if (t == "off")
        out = LogLevel::Off;
    else
        return false;
    return true;
}

void Log::Write(LogLevel level, std::string_view message) {
    // Comes before the level test, so a capture also receives lines below the level.
    if (gCapture) {
        gCapture->lines_.emplace_back(message);
        return;
    }
    if (level < gLevel) return;
    // A string_view need not end in a null, so the length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

// Remembering the previous capture lets them nest, provided they are destroyed in reverse order.
Log::Capture::Capture() : previous_(gCapture), previousLevel_(gLevel) {
    gCapture = this;
    // The logging templates test the level before they format, so it must drop to Debug for their
    // lines to arrive.
    gLevel = LogLevel::Debug;
}

Log::Capture::~Capture() {
    gCapture = previous_;
    gLevel = previousLevel_;
}

bool Log::Capture::Contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
