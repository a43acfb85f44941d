#pragma once
// Text resources by path, read from the assets folder: "RacerNames" reads
// assets/RacerNames.txt (a path with an extension is read as it stands).
#include <optional>
#include <string>

namespace engine {

class Resources {
public:
    static void SetRoot(const std::string& assetsDir);
    static const std::string& root();
    static std::optional<std::string> LoadText(const std::string& path);
    static std::string PathOf(const std::string& path);
};

}  // namespace engine
