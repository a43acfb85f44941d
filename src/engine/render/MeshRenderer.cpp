/*
 * Keeps one shared list of the renderers now active and answers what each mesh slot looks like.
 * Activation adds to the list, deactivation and destruction both remove. The last material stands
 * in for any slots beyond it.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> r;
    return r;
}
}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::active() { return Registry(); }

void MeshRenderer::OnActivate() {
    // A repeated activation must not list a renderer twice.
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void MeshRenderer::OnDeactivate() { std::erase(Registry(), this); }
void MeshRenderer::OnDestroyed() { std::erase(Registry(), this); }

MeshRenderer::MeshRenderer(MeshPtr mesh, std::vector<Material> materials)
    : mesh_(std::move(mesh)), materials_(std::move(materials)) {}

const Material* MeshRenderer::MaterialFor(int slot) const {
    if (materials_.empty() || slot < 0) return nullptr;
    // With two materials, slot 5 gets number 1. The pointer may dangle once a setter grows the
    // list.
    return &materials_[std::min<size_t>(static_cast<size_t>(slot), materials_.size() - 1)];
}

void MeshRenderer::SetColor(int slot, const Vector4& color) {
    if (slot < 0) return;
    // New slots copy the last material, so those in between look as they did through MaterialFor.
    if (static_cast<size_t>(slot) >= materials_.size())
        materials_.resize(static_cast<size_t>(slot) + 1, materials_.empty() ? Material{} : materials_.back());
    materials_[static_cast<size_t>(slot)].color = color;
}

Vector4 MeshRenderer::GetColor(int slot) const {
    const Material* m = MaterialFor(slot);
    return m ? m->color : Vector4(1.f);
}

void MeshRenderer::SetTexture(int slot, TexturePtr texture) {
    if (slot < 0) return;
    if (static_cast<size_t>(slot) >= materials_.size())
        materials_.resize(static_cast<size_t>(slot) + 1, materials_.empty() ? Material{} : materials_.back());
    materials_[static_cast<size_t>(slot)].texture = std::move(texture);
}

}  // namespace engine
