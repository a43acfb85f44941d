#pragma once
// The sea's triangles: rings about the camera, cut into sectors. Rings are
// close together near the camera (where the swell is seen) and spread out
// with distance so that a ring band keeps a few pixels of height on screen
// right to the horizon: a software rasteriser shades whole blocks of pixels
// for every triangle that touches them, so a sea of small or thin triangles
// is shaded several times over. Positions are in units of the sea's size,
// centred on the camera; the blocks let the view skip what it cannot see.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class WaterGrid {
public:
    // A run of the index list: one ring band of one sector.
    struct Block {
        unsigned first = 0, count = 0;  // indices
        Vector2 lo{0.f}, hi{0.f};       // extent in x and z, in units of the size
    };

    // Rings out to `reach` (units of the size) with `segments` sectors of
    // the circle; `metresPerUnit` sets where the rings start to spread.
    WaterGrid(float reach = 0.71f, int segments = 64, float metresPerUnit = 2400.f);

    const MeshPtr& mesh() const { return mesh_; }
    const std::vector<Block>& blocks() const { return blocks_; }
    // Radii of the rings (units of the size), the centre first.
    const std::vector<float>& rings() const { return rings_; }

private:
    MeshPtr mesh_;
    std::vector<Block> blocks_;
    std::vector<float> rings_;
};

}  // namespace engine
