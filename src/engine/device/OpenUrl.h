#pragma once
// Opening a web address in the system browser. The desktop shell installs
// the opener; headless runs (or no opener) only log the address. Every
// request is remembered for checks.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class OpenUrl {
public:
    // Returns true when an opener accepted the address.
    static bool Open(const std::string& url);
    static const std::vector<std::string>& history();
    static void ClearHistory();

    using Opener = std::function<bool(const std::string& url)>;
    static void SetOpener(Opener opener);
};

}  // namespace engine
