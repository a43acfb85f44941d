/*
 * Turns a resource name into a file path under a shared root folder and reads the whole file as
 * text. SetRoot has to run before loading, since the root starts out empty.
 */
#include "engine/core/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::string& Root() {
    static std::string r;
    return r;
}
}  // namespace

void Resources::SetRoot(const std::string& dir) { Root() = dir; }
const std::string& Resources::root() { return Root(); }

std::string Resources::PathOf(const std::string& path) {
    std::filesystem::path p = std::filesystem::path(Root()) / path;
    if (!p.has_extension()) p += ".txt";
    return p.string();
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    // Resource paths are names inside the assets folder, never outside it.
    if (path.find("..") != std::string::npos || (!path.empty() && path.front() == '/')) {
        // Any ".." is refused, even inside a name such as "a..b".
        Log::Warning("resource path '{}' leaves the assets folder", path);
        return std::nullopt;
    }
    std::ifstream in(PathOf(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // An empty file inserts nothing and sets the stream's fail bit, yet str() still returns "", so
    // only a file that cannot be opened gives nullopt.
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace engine
