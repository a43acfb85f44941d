// Renderers that draw alike are drawn together (instanced), far specks are
// left out of the water's reflection, and the sea's ring grid covers its
// disc: checked on the groups, on the pixels and on the grid itself.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Content.h"
#include "engine/render/DesktopShell.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBatches.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/WaterGrid.h"
#include "engine/render/WaterSurface.h"
#include "engine/render/Window.h"
#include "support/SceneHarness.h"
#include "support/TestView.h"
#include "support/TestWindow.h"

using namespace engine;

namespace {

MeshPtr TwoSlotMesh(const std::string& name) {
    auto m = std::make_shared<Mesh>(name);
    m->vertices = {{{0, 0, 0}, {0, 1, 0}, {0, 0}}, {{1, 0, 0}, {0, 1, 0}, {1, 0}}, {{0, 0, 1}, {0, 1, 0}, {0, 1}}};
    m->indices = {0, 1, 2, 0, 2, 1};
    m->submeshes = {{0, 3}, {3, 3}};
    m->RecomputeBounds();
    return m;
}

struct GroupCase {
    const char* name;
    // Renderer k: mesh index (0 or 1) and the colour of its second slot.
    std::vector<int> mesh;
    std::vector<int> secondColour;
    std::vector<bool> reflects;
    std::vector<std::vector<size_t>> groups;  // expected, in drawing order
};

class MeshGroupTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(MeshGroupTest, GroupsSameMeshAndEqualMaterialsInOrderOfTheNearestMember) {
    const GroupCase& c = GetParam();
    const MeshPtr meshes[2] = {TwoSlotMesh("A"), TwoSlotMesh("B")};
    std::vector<std::unique_ptr<MeshRenderer>> renderers;
    for (size_t k = 0; k < c.mesh.size(); ++k) {
        const Material first{{0.2f, 0.4f, 0.6f, 1.f}};
        Material second{{static_cast<float>(c.secondColour[k]) * 0.25f, 0.f, 0.f, 1.f}};
        // -1: only the first material is listed (the last one listed stands
        // for the slots past the list); -2: both listed, the second as the first.
        std::vector<Material> mats{first, second};
        if (c.secondColour[k] == -1) mats = {first};
        if (c.secondColour[k] == -2) mats = {first, first};
        renderers.push_back(std::make_unique<MeshRenderer>(meshes[c.mesh[k]], mats));
        renderers.back()->castsReflection = c.reflects[k];
    }
    std::vector<MeshBatches::Entry> entries;
    for (size_t k = 0; k < renderers.size(); ++k) entries.push_back({renderers[k].get(), glm::mat4(1.f), static_cast<float>(k)});
    std::vector<std::vector<size_t>> got;
    for (const MeshBatches::Batch& b : MeshBatches::Group(entries)) got.push_back(b.members);
    EXPECT_EQ(got, c.groups);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeshGroupTest,
    ::testing::Values(
        GroupCase{"AllAlike", {0, 0, 0}, {1, 1, 1}, {true, true, true}, {{0, 1, 2}}},
        GroupCase{"OneSlotPaintedOtherwise", {0, 0, 0}, {1, 2, 1}, {true, true, true}, {{0, 2}, {1}}},
        GroupCase{"OtherMeshSameLook", {0, 1, 0, 1}, {1, 1, 1, 1}, {true, true, true, true}, {{0, 2}, {1, 3}}},
        GroupCase{"NotInTheReflection", {0, 0}, {1, 1}, {true, false}, {{0}, {1}}},
        GroupCase{"ShortListEqualsFullList", {0, 0, 0}, {-1, 1, -2}, {true, true, true}, {{0, 2}, {1}}}),
    [](const auto& i) { return std::string(i.param.name); });

constexpr int kW = 640, kH = 360;

class BatchedSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        TR_OPEN_TEST_WINDOW(kW, kH);
        ASSERT_TRUE(Renderer::ready());
    }
    void TearDown() override { Window::Close(); }

    // A camera over the water looking along +Z, a sun, and the sea.
    void BuildView() { testing_support::AddTestView(harness, testing_support::ViewPose{{0.f, 4.f, -12.f}, {0.f, 1.f, 10.f}}, true); }
    GameObject* Cube(const std::string& name, Vector3 at, float size, Vector4 colour) {
        GameObject* g = harness.Create(name);
        g->transform().SetPosition(at);
        g->transform().SetLocalScale(Vector3(size));
        Content::AddModel(g, "Cube")->SetColor(0, colour);
        return g;
    }
    Vector3 OnScreen(GameObject* g) { return Camera::main()->WorldToScreenPoint(g->transform().position(), kW, kH); }

    testing_support::SceneHarness harness;
};

bool Green(Rgba c) { return c.g > 120 && c.r < 90 && c.b < 90; }
bool Red(Rgba c) { return c.r > 120 && c.g < 80 && c.b < 80; }

TEST_F(BatchedSceneTest, AlikeRenderersAreDrawnTogetherEachWhereItStands) {
    std::vector<GameObject*> greens;
    GameObject* red = nullptr;
    harness.Build([&] {
        BuildView();
        for (int k = 0; k < 6; ++k)
            greens.push_back(Cube("Green" + std::to_string(k), {-7.5f + 3.f * static_cast<float>(k), 1.5f, 8.f}, 1.5f,
                                  Rgb255(20, 230, 20)));
        red = Cube("Red", {0.f, 4.5f, 8.f}, 1.5f, Rgb255(230, 20, 20));
    });
    harness.Step();
    DesktopShell::DrawNow();
    const Bitmap img = Renderer::ReadPixels(kW, kH);
    for (GameObject* g : greens) {
        const Vector3 p = OnScreen(g);
        EXPECT_TRUE(Green(img.At(static_cast<int>(p.x), static_cast<int>(p.y)))) << g->name;
    }
    const Vector3 r = OnScreen(red);
    EXPECT_TRUE(Red(img.At(static_cast<int>(r.x), static_cast<int>(r.y))));
    // Main pass and reflection: one draw for the greens and one for the red
    // cube in each, the water's and the sky's besides.
    const int cubes = Renderer::stats().drawCalls;
    for (GameObject* g : greens) Destroy(g);
    harness.Step();
    DesktopShell::DrawNow();
    EXPECT_EQ(cubes - Renderer::stats().drawCalls, 2) << "six alike cubes cost one draw a pass";
}

TEST_F(BatchedSceneTest, FarSpecksAreLeftOutOfTheReflectionOnly) {
    GameObject* speck = nullptr;
    harness.Build([&] {
        BuildView();
        Cube("Near", {0.f, 1.5f, 6.f}, 1.5f, Rgb255(20, 230, 20));
        speck = Cube("Speck", {0.f, 1.f, 400.f}, 0.4f, Rgb255(230, 20, 20));
    });
    harness.Step();
    DesktopShell::DrawNow();
    ASSERT_TRUE(Renderer::stats().reflectionPass);
    EXPECT_EQ(Renderer::stats().culled, 1) << "the speck, in the reflection only";
    speck->transform().SetLocalScale(Vector3(12.f));
    harness.Step();
    DesktopShell::DrawNow();
    EXPECT_EQ(Renderer::stats().culled, 0) << "a large object far off is still reflected";
}

// A mesh with a cheaper far version: the version drawn follows the size on
// screen in each pass, and renderers drawing different versions of one mesh
// are not drawn together.
TEST_F(BatchedSceneTest, SmallOnScreenAMeshDrawsItsFarVersion) {
    MeshBuilder nearB("Block", 1), farB("BlockFar", 1);
    nearB.Box({0.f, 0.f, 0.f}, Vector3(1.f), 0);
    farB.Tri({-0.5f, -0.5f, 0.f}, {0.5f, -0.5f, 0.f}, {0.f, 0.5f, 0.f}, 0, {0.f, 0.f, 1.f});
    const MeshPtr block = nearB.Build();
    block->farVersion = farB.Build();
    block->farBelowPixels = 6.f;
    const long nearTris = static_cast<long>(block->triangleCount()), farTris = 1;
    ASSERT_EQ(nearTris, 12);
    GameObject* g = nullptr;
    harness.Build([&] {
        BuildView();
        g = harness.Create("Block");
        g->AddComponent<MeshRenderer>(block, std::vector<Material>{Material{{0.9f, 0.1f, 0.1f, 1.f}}});
    });
    auto trianglesAt = [&](float z, bool shown) {
        g->SetActive(shown);
        g->transform().SetPosition({0.f, 1.5f, z});
        harness.Step();
        DesktopShell::DrawNow();
        EXPECT_EQ(Renderer::stats().culled, 0);
        return Renderer::stats().triangles;
    };
    struct Case {
        float z;
        long perPass;
    };
    // 10 m off the block spans some 30 pixels; 120 m off, three.
    for (const Case c : {Case{10.f, nearTris}, Case{120.f, farTris}}) {
        SCOPED_TRACE(c.z);
        const long without = trianglesAt(c.z, false);
        EXPECT_EQ(trianglesAt(c.z, true) - without, 2 * c.perPass) << "the scene and its reflection";
    }
    const std::vector<Material> red{Material{{0.9f, 0.1f, 0.1f, 1.f}}};
    MeshRenderer a(block, red), b(block, red);
    for (const bool bothFar : {false, true}) {
        const std::vector<MeshBatches::Entry> entries{
            {&a, glm::mat4(1.f), 1.f, bothFar ? block->farVersion.get() : block.get()},
            {&b, glm::mat4(1.f), 2.f, block->farVersion.get()}};
        EXPECT_EQ(MeshBatches::Group(entries).size(), bothFar ? 1u : 2u);
    }
}

TEST(WaterGridTest, RingsCoverTheDiscOutToTheReachWithNoGapsOrSlivers) {
    const float reach = 0.71f, metres = 2400.f;
    const WaterGrid grid(reach, 64, metres);
    const std::vector<float>& r = grid.rings();
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r.front(), 0.f);
    EXPECT_FLOAT_EQ(r.back(), reach);
    for (size_t k = 1; k < r.size(); ++k) ASSERT_GT(r[k], r[k - 1]) << "ring " << k;
    // Near the camera the rings lie close (a boat length holds several);
    // beyond, seen from 3 m above the sea, no band is thinner on screen than
    // half a hundredth of a radian (a software rasteriser shades whole pixel
    // blocks for every sliver that touches them).
    for (size_t k = 1; k + 1 < r.size(); ++k) {
        const float inner = r[k - 1] * metres, step = (r[k] - r[k - 1]) * metres;
        if (inner < 5.f) {
            EXPECT_LE(step, 0.6f) << "ring " << k;
        }
        if (inner >= 10.f) {
            EXPECT_GE(3.f * step / (inner * (inner + step)), 0.005f) << "ring " << k;
        }
    }
    // The blocks cut the index list into consecutive runs, each box holding
    // its own triangles, none of them degenerate.
    const Mesh& m = *grid.mesh();
    unsigned next = 0;
    for (const WaterGrid::Block& b : grid.blocks()) {
        ASSERT_EQ(b.first, next);
        ASSERT_EQ(b.count % 3, 0u);
        next += b.count;
        for (unsigned i = b.first; i < b.first + b.count; i += 3) {
            const Vector3 a = m.vertices[m.indices[i]].position, c = m.vertices[m.indices[i + 1]].position,
                          d = m.vertices[m.indices[i + 2]].position;
            EXPECT_GT(glm::length(glm::cross(c - a, d - a)), 0.f) << "triangle " << i / 3;
            for (const Vector3& p : {a, c, d}) {
                EXPECT_GE(p.x, b.lo.x);
                EXPECT_LE(p.x, b.hi.x);
                EXPECT_GE(p.z, b.lo.y);
                EXPECT_LE(p.z, b.hi.y);
            }
        }
    }
    EXPECT_EQ(next, m.indices.size());
    // Points all over the disc fall inside a triangle of the grid.
    for (float rr : {0.f, 0.0004f, 0.01f, 0.2f, 0.69f})
        for (int k = 0; k < 16; ++k) {
            const float a = static_cast<float>(k) * 0.41f;
            const Vector2 p(rr * std::cos(a), rr * std::sin(a));
            bool inside = false;
            for (size_t i = 0; i < m.indices.size() && !inside; i += 3) {
                const Vector3 t[3] = {m.vertices[m.indices[i]].position, m.vertices[m.indices[i + 1]].position,
                                      m.vertices[m.indices[i + 2]].position};
                auto side = [&](int u, int v) {
                    return (t[v].x - t[u].x) * (p.y - t[u].z) - (t[v].z - t[u].z) * (p.x - t[u].x);
                };
                const float s0 = side(0, 1), s1 = side(1, 2), s2 = side(2, 0);
                inside = (s0 >= 0.f && s1 >= 0.f && s2 >= 0.f) || (s0 <= 0.f && s1 <= 0.f && s2 <= 0.f);
            }
            EXPECT_TRUE(inside) << "radius " << rr << " angle " << a;
        }
}

}  // namespace
