#pragma once
// Renderers that show the same mesh with equal materials (the buoys of a
// course, its rocks) are drawn together: one instanced draw per material
// slot for the whole group, each instance's model and normal matrices read
// from a per-pass buffer. A software rasteriser pays a fixed price for
// every draw call on the drawing thread, so forty alike buoys of three
// slots cost three draws instead of one hundred and twenty. A group is
// drawn where its nearest member falls in the pass's nearest-first order.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer;

class MeshBatches {
public:
    // A renderer of the pass, with its model matrix, distance to the camera
    // and the version of its mesh drawn (null: the renderer's own).
    struct Entry {
        MeshRenderer* renderer = nullptr;
        glm::mat4 model{1.f};
        float depth = 0.f;
        const Mesh* mesh = nullptr;
        const Mesh& drawn() const;
    };
    // Entries (indices into the pass's list) drawn together.
    struct Batch {
        std::vector<size_t> members;  // nearest first
        size_t firstInstance = 0;     // in the instance buffer
    };

    // Groups `entries` (sorted nearest first) by mesh and equal materials, in
    // the order of each group's nearest member. Needs no GL context.
    static std::vector<Batch> Group(const std::vector<Entry>& entries);

    // Groups the pass's entries and uploads every member's matrices (needs
    // a current context).
    void Build(const std::vector<Entry>& entries);
    const std::vector<Batch>& batches() const { return batches_; }
    // Feeds a group's instances to attribute locations 3 to 9 of the bound
    // vertex array (model matrix columns, then normal matrix columns);
    // Unbind turns those attributes off again.
    void Bind(const Batch& batch) const;
    static void Unbind();
    // Forgets the GL buffer (deleted when the context still holds it).
    void Release();

    static constexpr unsigned kFirstLocation = 3;

private:
    std::vector<Batch> batches_;
    std::vector<float> data_;
    unsigned vbo_ = 0;
    unsigned generation_ = 0;
};

}  // namespace engine
