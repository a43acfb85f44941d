// Course files: any text gives either a course within the file's limits or
// one printable line naming the file.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "scenes/course/CourseFile.h"
#include "scenes/course/CourseRoute.h"

namespace {
bool OneLine(const std::string& s) {
    // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be negative
    // and be taken for control characters.
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const scenes::CourseLoadResult r = scenes::CourseFile::Parse(text, "fuzz.json");
    // Exactly one of course and error must be set; this aborts when both or neither are.
    if (r.course.has_value() == !r.error.empty()) std::abort();
    if (!r) {
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        if (r.error.rfind("course file \"fuzz.json\": ", 0) != 0 || !OneLine(r.error)) std::abort();
        return 0;
    }
    scenes::CourseRoute::Problem problem;
    // Parse must already have refused whatever these two checks refuse.
    if (!scenes::CourseRoute::Check(r.course->path, problem) || !scenes::CourseRoute::CheckPlaces(*r.course, problem))
        std::abort();
    return 0;
}
