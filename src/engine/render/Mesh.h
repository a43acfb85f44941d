#pragma once
// A triangle mesh with one index range per material slot ("submesh"). The
// vertex data lives in memory; the GPU copy is made on first draw.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Vertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

class Mesh {
public:
    struct Submesh {
        unsigned first = 0;  // first index
        unsigned count = 0;
    };

    explicit Mesh(std::string name = {});
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& name() const { return name_; }
    std::vector<Vertex> vertices;
    std::vector<unsigned> indices;
    std::vector<Submesh> submeshes;
    Vector3 boundsMin{0.f}, boundsMax{0.f};

    // A cheaper stand-in with the same slots (fewer triangles), drawn in the
    // mesh's place where its bounding sphere would cover fewer than
    // `farBelowPixels` pixels in radius: a far buoy's round sides need
    // fewer faces than a near one's. The colliders never see it.
    std::shared_ptr<Mesh> farVersion;
    float farBelowPixels = 0.f;
    // The version to draw for a bounding sphere of `pixels` radius on screen.
    const Mesh& ForSize(float pixels) const {
        return farVersion && pixels < farBelowPixels ? *farVersion : *this;
    }

    int slotCount() const { return static_cast<int>(submeshes.size()); }
    size_t triangleCount() const { return indices.size() / 3; }
    void RecomputeBounds();
    // Marks the vertex data as changed (uploaded again at the next draw).
    void MarkDirty() {
        dirty_ = true;
        closed_ = 2;
    }

    // Binds the vertex array, uploading if needed. False without a context.
    // A mesh whose every triangle has corners of its own (as MeshBuilder
    // makes them) is uploaded with equal corners shared, so a software
    // rasteriser shades each once; the triangles and their order are as in
    // `indices`.
    bool Bind() const;
    // Vertices in the GPU copy (after sharing); 0 before the first upload.
    size_t uploadedVertexCount() const { return uploaded_; }

    // Whether the triangles close around a volume, every edge met by another
    // triangle running the opposite way (corners welded to a tenth of a
    // millimetre): seen from outside, such a mesh never shows a triangle's
    // back. 1 when they turn outwards (counter-clockwise seen from outside,
    // as MeshBuilder makes them), -1 when inwards, 0 when the mesh is open.
    // Worked out on the first call after a change (MarkDirty).
    int closedFacing() const;
    static int ClosedFacing(const std::vector<Vertex>& vertices, const std::vector<unsigned>& indices);

    // Merges bit-for-bit equal vertices: `outVertices` in order of first use,
    // `outIndices` the same triangles (same order) pointing into them.
    static void ShareEqualCorners(const std::vector<Vertex>& vertices, const std::vector<unsigned>& indices,
                                  std::vector<Vertex>& outVertices, std::vector<unsigned>& outIndices);

private:
    std::string name_;
    mutable unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
    mutable uint32_t generation_ = 0;
    mutable bool dirty_ = true;
    mutable size_t uploaded_ = 0;
    mutable int closed_ = 2;  // 2: not worked out yet
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
