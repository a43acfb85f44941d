#pragma once
// Draws a mesh with one material per slot. Game code paints a slot by index
// (SetColor(2, red)); a renderer with fewer materials than the mesh has
// slots reuses the last material.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, std::vector<Material> materials);

    const MeshPtr& mesh() const { return mesh_; }
    void SetMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

    std::vector<Material>& materials() { return materials_; }
    const std::vector<Material>& materials() const { return materials_; }
    void SetMaterials(std::vector<Material> m) { materials_ = std::move(m); }
    int materialCount() const { return static_cast<int>(materials_.size()); }
    // The material drawn for a slot (the last one for slots past the list).
    const Material* MaterialFor(int slot) const;
    void SetColor(int slot, const Vector4& color);
    Vector4 GetColor(int slot) const;
    void SetTexture(int slot, TexturePtr texture);

    bool castsReflection = true;  // drawn into the water's reflection

    // Every renderer that is active and enabled, in order of activation.
    static const std::vector<MeshRenderer*>& active();
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroyed() override;

private:
    MeshPtr mesh_;
    std::vector<Material> materials_;
};

}  // namespace engine
