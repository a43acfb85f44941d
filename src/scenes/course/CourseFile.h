#pragma once
// Reads and checks a course file (assets/courses/README.md). A missing file,
// broken JSON, a missing or misspelt field, a wrong type or a number out of
// range gives one message naming the file, the field and the problem, e.g.
//   course file "level03.json": "spawnPoints[2].yaw" is 400, must be at least 0 and below 360
#include <optional>
#include <string>
#include <string_view>

#include "scenes/course/Course.h"

namespace scenes {

struct CourseLoadResult {
    std::optional<Course> course;
    std::string error;  // empty when the course was read
    explicit operator bool() const { return course.has_value(); }
};

class CourseFile {
public:
    static CourseLoadResult Load(const std::string& path);
    // Reads a course from text; `fileName` only names it in the error.
    static CourseLoadResult Parse(std::string_view text, const std::string& fileName);

    // The file of a level (1 to 12) in the assets folder: <assets>/courses/levelNN.json.
    static std::string LevelPath(int level);
    // Loads a level's course; on failure writes the error to the log and returns nothing.
    static std::optional<Course> LoadLevel(int level);
};

}  // namespace scenes
