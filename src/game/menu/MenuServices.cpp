#include "game/menu/MenuServices.h"

#include "engine/core/Log.h"

#if __has_include("engine/device/OpenUrl.h")
#include "engine/device/OpenUrl.h"
#define TR_MENU_HAS_OPEN_URL 1
#else
#define TR_MENU_HAS_OPEN_URL 0
#endif

namespace game {

void OpenMenuLink(const std::string& url) {
#if TR_MENU_HAS_OPEN_URL
    if (engine::OpenUrl::Open(url)) return;
#endif
    engine::Log::Info("menu: open link {}", url);
}

}  // namespace game
