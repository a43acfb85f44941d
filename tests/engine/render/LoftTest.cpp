// The loft: a skin through cross-sections, closed where it is capped or its
// last ring shrinks to a stem, faces and normals looking out, smooth except
// at creases, each band in its own slot.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/Loft.h"
#include "engine/render/MeshBuilder.h"

using namespace engine;

namespace loft_test {

using Key = std::tuple<long, long, long>;
Key Weld(const Vector3& p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// Directed edges of all triangles: a closed, consistently wound skin has each
// edge once in each direction.
struct Edges {
    std::map<std::pair<Key, Key>, int> directed;
    int open = 0, doubled = 0;  // edges without a partner, edges used twice the same way
    explicit Edges(const Mesh& m) {
        for (size_t i = 0; i < m.indices.size(); i += 3)
            for (int e = 0; e < 3; ++e) {
                const Key a = Weld(m.vertices[m.indices[i + e]].position);
                const Key b = Weld(m.vertices[m.indices[i + (e + 1) % 3]].position);
                ++directed[{a, b}];
            }
        for (const auto& [edge, count] : directed) {
            const auto back = directed.find({edge.second, edge.first});
            if (count > 1) ++doubled;
            if (back == directed.end()) ++open;
        }
    }
};

Loft::Ring Square(float z, float half, float y = 0.f) {
    return {{0.f, y - half, z}, {half, y, z}, {0.f, y + half, z}, {-half, y, z}};  // a diamond, winding about +Z
}

// Every face looks away from the solid's axis (the Z axis through the rings' centres).
void ExpectOutward(const Mesh& m) {
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const Vertex& a = m.vertices[m.indices[i]];
        const Vertex& b = m.vertices[m.indices[i + 1]];
        const Vertex& c = m.vertices[m.indices[i + 2]];
        const Vector3 wound = glm::cross(b.position - a.position, c.position - a.position);
        const Vector3 centre = (a.position + b.position + c.position) / 3.f;
        for (const Vertex* v : {&a, &b, &c}) {
            EXPECT_NEAR(glm::length(v->normal), 1.f, 1e-4f);
            EXPECT_GT(glm::dot(wound, v->normal), 0.f) << "the normal agrees with the winding";
        }
        const Vector3 away = std::fabs(wound.z) > 0.9f * glm::length(wound) ? Vector3(0.f, 0.f, centre.z - 0.5f)
                                                                               : Vector3(centre.x, centre.y, 0.f);
        EXPECT_GT(glm::dot(wound, away), 0.f) << "face at " << centre.x << "," << centre.y << "," << centre.z;
    }
}

struct Case {
    const char* name;
    bool reversedRings, reversedPath, stem, startCap, endCap;
    int triangles, open;  // expected triangle count and unpartnered edges
};

class LoftShapes : public ::testing::TestWithParam<Case> {};

TEST_P(LoftShapes, ClosedWhereCappedAndFacingOut) {
    const Case& c = GetParam();
    std::vector<Loft::Ring> rings{Square(0.f, 1.f), Square(0.5f, 1.2f), Square(1.f, c.stem ? 0.f : 0.8f)};
    if (c.reversedRings)
        for (Loft::Ring& r : rings) std::reverse(r.begin(), r.end());
    if (c.reversedPath) std::reverse(rings.begin(), rings.end());
    Loft::Options o;
    o.startCap = c.startCap ? 1 : -1;
    o.endCap = c.endCap ? 1 : -1;
    MeshBuilder b("loft", 2);
    const int added = Loft::Build(b, rings, o);
    const MeshPtr m = b.Build();
    EXPECT_EQ(added, c.triangles);
    EXPECT_EQ(static_cast<int>(m->triangleCount()), c.triangles);
    const Edges edges(*m);
    EXPECT_EQ(edges.open, c.open);
    EXPECT_EQ(edges.doubled, 0) << "neighbouring faces wind the same way";
    ExpectOutward(*m);
}

INSTANTIATE_TEST_SUITE_P(
    Loft, LoftShapes,
    ::testing::Values(
        // 2 spans x 4 bands x 2, plus 4 fan triangles a cap.
        Case{"capped", false, false, false, true, true, 24, 0},
        Case{"ringsWoundTheOtherWay", true, false, false, true, true, 24, 0},
        Case{"pathBackwards", false, true, false, true, true, 24, 0},
        // A ring shrunk to a point closes its end: no cap, its slivers left out.
        Case{"stemClosesItself", false, false, true, true, true, 16, 0},
        Case{"stemReversed", true, true, true, true, true, 16, 0},
        // Open ends leave a rim of four edges each.
        Case{"openTube", false, false, false, false, false, 16, 8}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Loft, NormalsAreSmoothExceptAtCreasesAndBandsKeepTheirSlots) {
    // A round tube of 8 points; point 0 is a crease (a keel), band 3 is the trim.
    std::vector<Loft::Ring> rings;
    for (float z : {0.f, 1.f, 2.f}) {
        Loft::Ring r;
        for (int k = 0; k < 8; ++k) {
            const float a = -0.5f * Mathf::PI + static_cast<float>(k) / 8.f * 2.f * Mathf::PI;
            r.push_back({std::cos(a), std::sin(a), z});
        }
        rings.push_back(r);
    }
    Loft::Options o;
    o.bandSlots = {0, 0, 0, 1};
    o.creases.assign(8, false);
    o.creases[0] = true;
    MeshBuilder b("tube", 2);
    Loft::Build(b, rings, o);
    const MeshPtr m = b.Build();
    EXPECT_EQ(m->submeshes[1].count, 2u * 2u * 3u) << "band 3 over two spans";
    EXPECT_EQ(m->submeshes[0].count, 7u * 2u * 2u * 3u);
    // Every copy of a ring point carries one normal, except the crease's copies.
    std::map<Key, std::vector<Vector3>> normals;
    for (const Vertex& v : m->vertices) normals[Weld(v.position)].push_back(v.normal);
    for (const auto& [key, list] : normals) {
        const bool atCrease = std::get<0>(key) == 0 && std::get<1>(key) == -10000;
        float spread = 0.f;
        for (const Vector3& n : list) spread = std::max(spread, glm::length(n - list.front()));
        if (atCrease)
            EXPECT_GT(spread, 0.3f) << "the keel folds";
        else
            EXPECT_LT(spread, 1e-4f) << "smooth at " << std::get<0>(key) << "," << std::get<1>(key);
        // On a round tube a smooth normal points straight out from the axis.
        if (!atCrease) {
            const Vector3 radial = glm::normalize(Vector3(static_cast<float>(std::get<0>(key)),
                                                          static_cast<float>(std::get<1>(key)), 0.f));
            EXPECT_GT(glm::dot(list.front(), radial), 0.97f);
        }
    }
}

TEST(Loft, RoundedRectWindsAboutItsPlaneAndStaysInside) {
    const Vector3 u{0.f, 0.f, 1.f}, v{0.f, 1.f, 0.f};  // a ring across X
    for (int segs : {1, 3}) {
        const Loft::Ring r = Loft::RoundedRect({1.f, 2.f, 3.f}, u, v, 0.5f, 0.3f, 0.1f, segs);
        ASSERT_EQ(r.size(), static_cast<size_t>(4 * (segs + 1)));
        Vector3 area(0.f);
        for (size_t i = 0; i < r.size(); ++i) {
            area += glm::cross(r[i], r[(i + 1) % r.size()]);
            EXPECT_FLOAT_EQ(r[i].x, 1.f);
            EXPECT_LE(std::fabs(r[i].z - 3.f), 0.5f + 1e-5f);
            EXPECT_LE(std::fabs(r[i].y - 2.f), 0.3f + 1e-5f);
        }
        EXPECT_GT(glm::dot(area, glm::cross(u, v)), 0.f);
        // A little less than the full rectangle: the corners are cut round.
        EXPECT_NEAR(0.5f * glm::length(area), 0.6f - (4.f - Mathf::PI) * 0.01f, segs == 1 ? 0.02f : 0.005f);
    }
    EXPECT_EQ(Loft::RoundedRect({}, u, v, 1.f, 1.f, 0.f, 4).size(), 4u) << "no radius: plain corners";
}

TEST(Loft, RefusesRaggedOrTooFewSections) {
    MeshBuilder b("bad", 1);
    EXPECT_EQ(Loft::Build(b, {Square(0.f, 1.f)}, {}), 0);
    EXPECT_EQ(Loft::Build(b, {Square(0.f, 1.f), {{0.f, 0.f, 1.f}, {1.f, 0.f, 1.f}, {0.f, 1.f, 1.f}}}, {}), 0);
    EXPECT_EQ(b.Build()->triangleCount(), 0u);
}

}  // namespace loft_test
