/*
 * Records each requested address first, then offers it to the installed opener; if there is none
 * or it returns false, the address is logged and the caller gets false. The history grows until it
 * is cleared.
 */
#include "engine/device/OpenUrl.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
std::vector<std::string>& History() {
    static std::vector<std::string> h;
    return h;
}
OpenUrl::Opener& TheOpener() {
    static OpenUrl::Opener o;
    return o;
}
}  // namespace

bool OpenUrl::Open(const std::string& url) {
    History().push_back(url);
    if (TheOpener() && TheOpener()(url)) return true;
    Log::Info("open url: {}", url);
    return false;
}

const std::vector<std::string>& OpenUrl::history() { return History(); }
void OpenUrl::ClearHistory() { History().clear(); }
void OpenUrl::SetOpener(Opener opener) { TheOpener() = std::move(opener); }

}  // namespace engine
