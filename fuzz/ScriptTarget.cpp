// Scripts: any text is either a script or refused with one printable line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/app/ScriptPlayer.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::ScriptPlayer player;
    std::string error;
    // Success must leave the error empty, so a caller can rely on either sign.
    if (player.LoadText(text, "fuzz.txt", error)) {
        if (!error.empty()) std::abort();
        return 0;
    }
    // The message must start with the name given to LoadText; an empty one fails here as well.
    if (error.rfind("fuzz.txt", 0) != 0) std::abort();
    for (char c : error)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
    return 0;
}
