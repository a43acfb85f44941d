/*
 * Sorts a pass's entries into groups that can share a draw, packs their matrices into one instance
 * buffer and points vertex attributes at a group's stretch of it. Build comes first; then, for
 * each batch, the mesh's vertex array must be bound before Bind and stay bound until Unbind,
 * because attribute settings belong to that array. A later Build replaces both batches and buffer,
 * so older batches no longer fit.
 */
#include "engine/render/MeshBatches.h"

#include <cstdint>

#include "engine/render/GL.h"
#include "engine/render/GpuContext.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

// A 4x4 model matrix and a 3x3 normal matrix, 25 floats or 100 bytes; Build's packing and Bind's
// offsets must agree with it.
constexpr size_t kFloatsPerInstance = 16 + 9;

// A field added to Material must be compared here too, or renderers that differ in it would be
// drawn with one look.
bool SameMaterial(const Material& a, const Material& b) {
    return a.color == b.color && a.texture == b.texture && a.textureOffset == b.textureOffset &&
           a.emission == b.emission && a.specular == b.specular;
}

// Whether two entries draw the same mesh with every slot alike.
bool DrawAlike(const MeshBatches::Entry& ea, const MeshBatches::Entry& eb) {
    const MeshRenderer& a = *ea.renderer;
    const MeshRenderer& b = *eb.renderer;
    // Settled before drawn(), which dereferences the renderer's mesh when the entry names none.
    if (!a.mesh() || !b.mesh()) return a.mesh() == b.mesh() && a.castsReflection == b.castsReflection;
    // Comparing the drawn version keeps near and far versions of one mesh in separate groups.
    if (&ea.drawn() != &eb.drawn() || a.castsReflection != b.castsReflection) return false;
    const int slots = a.mesh()->slotCount();
    for (int s = 0; s < slots; ++s) {
        const Material* ma = a.MaterialFor(s);
        const Material* mb = b.MaterialFor(s);
        if (!ma || !mb || !SameMaterial(*ma, *mb)) return false;
    }
    return true;
}

}  // namespace

const Mesh& MeshBatches::Entry::drawn() const { return mesh ? *mesh : *renderer->mesh(); }

// Entries of looks A, B, A give batches {0, 2} and {1}. Input order alone makes members and
// batches nearest first, so unsorted entries would break that order.
std::vector<MeshBatches::Batch> MeshBatches::Group(const std::vector<Entry>& entries) {
    std::vector<Batch> out;
    for (size_t i = 0; i < entries.size(); ++i) {
        Batch* home = nullptr;
        for (Batch& b : out)
            if (DrawAlike(entries[b.members.front()], entries[i])) {
                home = &b;
                break;
            }
        if (home)
            home->members.push_back(i);
        else
            out.push_back({{i}, 0});
    }
    return out;
}

void MeshBatches::Build(const std::vector<Entry>& entries) {
    batches_ = Group(entries);
    data_.clear();
    size_t next = 0;
    for (Batch& b : batches_) {
        // Batches of 3, 1 and 2 members start at instances 0, 3 and 4.
        b.firstInstance = next;
        next += b.members.size();
        for (size_t m : b.members) {
            const glm::mat4& model = entries[m].model;
            // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2,
            // 1, 1) gives (0.5, 1, 1). The model matrix must be invertible.
            const glm::mat3 normal = glm::mat3(glm::transpose(glm::inverse(model)));
            for (int c = 0; c < 4; ++c)
                for (int k = 0; k < 4; ++k) data_.push_back(model[c][k]);
            for (int c = 0; c < 3; ++c)
                for (int k = 0; k < 3; ++k) data_.push_back(normal[c][k]);
        }
    }
    if (data_.empty() || !GpuContext::current()) return;
    if (vbo_ && generation_ != GpuContext::generation()) vbo_ = 0;
    if (!vbo_) {
        glGenBuffers(1, &vbo_);
        generation_ = GpuContext::generation();
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.size() * sizeof(float)), data_.data(), GL_STREAM_DRAW);
}

void MeshBatches::Bind(const Batch& batch) const {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = static_cast<GLsizei>(kFloatsPerInstance * sizeof(float));
    // A byte offset: instance 3 starts at 300. The attribute pointers carry the start, so the draw
    // can count from instance 0.
    const uintptr_t base = batch.firstInstance * kFloatsPerInstance * sizeof(float);
    for (unsigned c = 0; c < 4; ++c) {
        const unsigned loc = kFirstLocation + c;
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + c * 4 * sizeof(float)));
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(loc, 1);
    }
    for (unsigned c = 0; c < 3; ++c) {
        const unsigned loc = kFirstLocation + 4 + c;
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + (16 + c * 3) * sizeof(float)));
        glVertexAttribDivisor(loc, 1);
    }
}

void MeshBatches::Unbind() {
    for (unsigned loc = kFirstLocation; loc < kFirstLocation + 7; ++loc) {
        glVertexAttribDivisor(loc, 0);
        glDisableVertexAttribArray(loc);
    }
}

void MeshBatches::Release() {
    if (vbo_ && GpuContext::current() && generation_ == GpuContext::generation()) glDeleteBuffers(1, &vbo_);
    vbo_ = 0;
    batches_.clear();
    data_.clear();
}

}  // namespace engine
