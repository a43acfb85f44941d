/*
 * Copies a boat's paint colours onto the mesh of the same object, and opens web links, logging a
 * link when no opener takes it.
 */
#include "game/menu/MenuServices.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

#if __has_include("engine/device/OpenUrl.h")
#include "engine/device/OpenUrl.h"
#define TR_MENU_HAS_OPEN_URL 1
#else
#define TR_MENU_HAS_OPEN_URL 0
#endif

namespace game {

void PaintRenderer::Mirror() {
    auto* mesh = GetComponent<engine::MeshRenderer>();
    if (!mesh) return;
    for (size_t i = 0; i < materials_.size(); ++i) {
        const int slot = static_cast<int>(i);
        // Mirror runs after each frame, so only colours that differ are written.
        if (mesh->GetColor(slot) != materials_[i].color) mesh->SetColor(slot, materials_[i].color);
    }
}

void OpenMenuLink(const std::string& url) {
#if TR_MENU_HAS_OPEN_URL
    if (engine::OpenUrl::Open(url)) return;
#endif
    engine::Log::Info("menu: open link {}", url);
}

}  // namespace game
