#include "engine/render/WorldLabel.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"

namespace engine {

namespace {
std::vector<WorldLabel*>& Live() {
    static std::vector<WorldLabel*> live;
    return live;
}
int g_overlay = 0;
}  // namespace

void WorldLabel::OnActivate() {
    Live().push_back(this);
    // Labels are part of the scene: panels and full-screen adverts cover them.
    if (!g_overlay) g_overlay = Renderer::AddOverlay([](int w, int h) { DrawAll(w, h); }, true);
}

void WorldLabel::OnDeactivate() { std::erase(Live(), this); }

void WorldLabel::DrawAll(int width, int height) {
    if (Live().empty() || !TextRenderer::Init()) return;
    const Camera* cam = Camera::main();
    if (!cam) return;
    Draw2D::Begin(width, height);
    for (const WorldLabel* l : Live()) {
        if (l->text.empty() || l->color.a <= 0.f) continue;
        const Vector3 p = cam->WorldToScreenPoint(l->transform()->position(), width, height);
        if (p.z <= 0.f) continue;  // behind the camera
        const TextSize size = TextRenderer::Measure(l->text, l->pixelSize);
        TextRenderer::Draw(l->text, p.x - static_cast<float>(size.width) * 0.5f,
                           p.y - static_cast<float>(size.height) * 0.5f, l->pixelSize, l->color);
    }
    Draw2D::End();
}

}  // namespace engine
