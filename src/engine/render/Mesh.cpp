/*
 * Triangle lists stay in CPU memory and are copied to the GPU lazily: binding creates the GL
 * objects, refills them when the data is marked dirty, and starts afresh when the context
 * generation has moved on. Two static helpers work on plain lists without GL, one merging
 * identical vertices before an upload, the other testing whether a surface is closed. The upload
 * and the cached facing are both renewed through MarkDirty, so an edit after the first use needs
 * that call; the bounds need RecomputeBounds as well.
 */
#include "engine/render/Mesh.h"

#include <cstddef>
#include <cstring>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/GL.h"
#include "engine/render/GpuContext.h"

namespace engine {

Mesh::Mesh(std::string name) : name_(std::move(name)) {}

Mesh::~Mesh() {
    // GL names are plain numbers that a later context may hand out again, so names from another
    // generation are left alone here.
    if (vao_ && GpuContext::current() && generation_ == GpuContext::generation()) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ebo_);
    }
}

void Mesh::RecomputeBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = Vector3(0.f);
        return;
    }
    // Starting from a real vertex instead of zero keeps the origin out of the box of a mesh that
    // lies away from it.
    boundsMin = boundsMax = vertices[0].position;
    for (const Vertex& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
}

namespace {

struct VertexBits {
    uint32_t w[sizeof(Vertex) / 4];
    // Comparing bits, not floats, keeps equality in step with the hash: 0.0 and -0.0 count as
    // different vertices.
    bool operator==(const VertexBits& o) const { return std::memcmp(w, o.w, sizeof w) == 0; }
};
static_assert(sizeof(Vertex) % 4 == 0 && sizeof(VertexBits) == sizeof(Vertex));
struct VertexBitsHash {
    size_t operator()(const VertexBits& b) const {
        uint64_t h = 1469598103934665603ull;
        for (uint32_t x : b.w) h = (h ^ x) * 1099511628211ull;
        // Multiplying carries changes only upwards, and round floats such as 1.0 have zero low
        // bits, so the shift brings high bits down.
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

}  // namespace

// The outputs are cleared first, so they must not be the input lists. Two triangles a b c, a c d
// with six vertices come out as four vertices and indices 0 1 2 0 2 3.
void Mesh::ShareEqualCorners(const std::vector<Vertex>& vertices, const std::vector<unsigned>& indices,
                             std::vector<Vertex>& outVertices, std::vector<unsigned>& outIndices) {
    outVertices.clear();
    outIndices.clear();
    outIndices.reserve(indices.size());
    std::unordered_map<VertexBits, unsigned, VertexBitsHash> seen;
    seen.reserve(vertices.size());
    for (unsigned index : indices) {
        // The merged list is never longer than the input, so such an index stays out of range
        // there too.
        if (index >= vertices.size()) {  // out of range: kept as it is
            outIndices.push_back(index);
            continue;
        }
        VertexBits bits;
        std::memcpy(bits.w, &vertices[index], sizeof bits.w);
        const auto [it, added] = seen.emplace(bits, static_cast<unsigned>(outVertices.size()));
        if (added) outVertices.push_back(vertices[index]);
        outIndices.push_back(it->second);
    }
}

int Mesh::ClosedFacing(const std::vector<Vertex>& vertices, const std::vector<unsigned>& indices) {
    if (indices.empty() || indices.size() % 3) return 0;
    // Corners welded to a tenth of a millimetre: a crack narrower than that
    // shows nothing.
    struct Edge {
        long w[6];
        bool operator==(const Edge& o) const { return std::memcmp(w, o.w, sizeof w) == 0; }
    };
    struct EdgeHash {
        size_t operator()(const Edge& e) const {
            uint64_t h = 1469598103934665603ull;
            for (long x : e.w) h = (h ^ static_cast<uint64_t>(x)) * 1099511628211ull;
            return static_cast<size_t>(h ^ (h >> 29));
        }
    };
    auto weld = [](const Vector3& p, long* out) {
        // Scaled in double and rounded to whole steps: 1.23456 becomes 12346.
        for (int k = 0; k < 3; ++k) out[k] = std::lround(static_cast<double>(p[k]) * 1e4);
    };
    // A set, so a directed edge used twice counts once; the test below asks only whether the
    // reverse exists.
    std::unordered_set<Edge, EdgeHash> directed;
    directed.reserve(indices.size());
    double volume = 0.0;  // six times the signed volume enclosed
    for (size_t i = 0; i < indices.size(); i += 3) {
        for (size_t k = 0; k < 3; ++k) {
            const unsigned a = indices[i + k], b = indices[i + (k + 1) % 3];
            if (a >= vertices.size() || b >= vertices.size()) return 0;
            Edge e;
            weld(vertices[a].position, e.w);
            weld(vertices[b].position, e.w + 3);
            directed.insert(e);
        }
        const glm::dvec3 p(vertices[indices[i]].position), q(vertices[indices[i + 1]].position),
            r(vertices[indices[i + 2]].position);
        // Each triangle forms a signed tetrahedron with the origin; over a closed surface the
        // parts outside cancel. Corners (1,0,0), (0,1,0), (0,0,1) add 1, six times the volume 1/6.
        volume += glm::dot(p, glm::cross(q, r));
    }
    for (const Edge& e : directed) {
        if (std::memcmp(e.w, e.w + 3, sizeof(long) * 3) == 0) return 0;  // a corner on itself: not a surface
        Edge back;
        std::memcpy(back.w, e.w + 3, sizeof(long) * 3);
        std::memcpy(back.w + 3, e.w, sizeof(long) * 3);
        if (!directed.count(back)) return 0;  // an edge of a hole
    }
    // A flat sheet with both sides present passes the edge test but encloses nothing, hence 0.
    return volume > 0.0 ? 1 : volume < 0.0 ? -1 : 0;
}

int Mesh::closedFacing() const {
    if (closed_ == 2) closed_ = ClosedFacing(vertices, indices);
    return closed_;
}

bool Mesh::Bind() const {
    if (!GpuContext::current()) return false;
    if (generation_ != GpuContext::generation()) {
        // The old names mean nothing in the new context, so they are dropped without deletion and
        // the data goes up again.
        vao_ = vbo_ = ebo_ = 0;
        generation_ = GpuContext::generation();
        dirty_ = true;
    }
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ebo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    } else {
        glBindVertexArray(vao_);
    }
    if (dirty_) {
        // Meshes that share corners already (the wakes, the sea, rebuilt
        // every frame) go up as they are.
        std::vector<Vertex> shared;
        std::vector<unsigned> remapped;
        // Sharing keeps the number and order of indices, so the submesh ranges fit either list.
        const bool share = vertices.size() == indices.size() && vertices.size() > 3;
        if (share) ShareEqualCorners(vertices, indices, shared, remapped);
        const std::vector<Vertex>& v = share ? shared : vertices;
        const std::vector<unsigned>& i = share ? remapped : indices;
        // Only the vertex buffer needs binding again: the index buffer's binding is part of the
        // vertex array's state.
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(i.size() * sizeof(unsigned)), i.data(),
                     GL_STATIC_DRAW);
        uploaded_ = v.size();
        dirty_ = false;
    }
    return true;
}

}  // namespace engine
