// Work the renderer saves without changing the picture: meshes uploaded
// with equal corners shared, spray puffs drawn as octagons about their
// circle, closed meshes drawn without their backs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DesktopShell.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/WaterSurface.h"
#include "engine/render/Window.h"
#include "support/SceneHarness.h"
#include "support/TestView.h"
#include "support/TestWindow.h"

using namespace engine;

namespace {

bool SameBits(const Vertex& a, const Vertex& b) { return std::memcmp(&a, &b, sizeof(Vertex)) == 0; }

// Every triangle of the shared form has the corners of the original, in order.
void ExpectSameTriangles(const Mesh& m, const std::vector<Vertex>& v, const std::vector<unsigned>& i) {
    ASSERT_EQ(i.size(), m.indices.size());
    for (size_t k = 0; k < i.size(); ++k) {
        ASSERT_LT(i[k], v.size());
        EXPECT_TRUE(SameBits(v[i[k]], m.vertices[m.indices[k]])) << "corner " << k;
    }
}

TEST(ShareEqualCornersTest, ABoxSharesItsCornersPerFaceAndKeepsEveryTriangle) {
    MeshBuilder b("Box", 2);
    b.Box({0.f, 0.f, 0.f}, {1.f, 2.f, 3.f}, 0);
    b.Box({3.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, 1, {0.f, 30.f, 0.f});
    const MeshPtr m = b.Build();
    ASSERT_EQ(m->vertices.size(), m->indices.size()) << "built with corners of its own";
    std::vector<Vertex> v;
    std::vector<unsigned> i;
    Mesh::ShareEqualCorners(m->vertices, m->indices, v, i);
    ExpectSameTriangles(*m, v, i);
    // Two boxes of six faces, each face four corners of its own (normals and
    // texture coordinates differ between faces).
    EXPECT_EQ(v.size(), 48u);
}

TEST(ShareEqualCornersTest, CornersDifferingInAnyBitStaySeparate) {
    Mesh m("Apart");
    const Vertex base{{1.f, 2.f, 3.f}, {0.f, 1.f, 0.f}, {0.25f, 0.5f}};
    Vertex otherNormal = base, otherUv = base, otherSign = base;
    otherNormal.normal = {0.f, 0.f, 1.f};
    otherUv.uv.y = 0.5000001f;
    otherSign.position.x = 1.f;
    otherSign.normal.x = -0.f;  // equal as a number, not as a stored value
    m.vertices = {base, otherNormal, otherUv, base, otherSign, base};
    m.indices = {0, 1, 2, 3, 4, 5, 9};  // 9: out of range, passed on as it is
    std::vector<Vertex> v;
    std::vector<unsigned> i;
    Mesh::ShareEqualCorners(m.vertices, m.indices, v, i);
    EXPECT_EQ(v.size(), 4u);
    EXPECT_EQ(i, (std::vector<unsigned>{0, 1, 2, 0, 3, 0, 9}));
}

// Closed meshes: every edge shared by two triangles running opposite ways.
struct ClosedCase {
    const char* name;
    int change;  // 0 as built, 1 one triangle dropped, 2 turned inside out, 3 one corner moved
    float moved;  // how far, in metres
    int facing;
};
class ClosedFacingTest : public ::testing::TestWithParam<ClosedCase> {};

TEST_P(ClosedFacingTest, FindsWhetherAndWhichWayAMeshCloses) {
    MeshBuilder b("Box", 1);
    b.Box({1.f, 2.f, 3.f}, {1.f, 2.f, 0.5f}, 0, {0.f, 20.f, 10.f});
    const MeshPtr m = b.Build();
    std::vector<unsigned> i = m->indices;
    std::vector<Vertex> v = m->vertices;
    if (GetParam().change == 1) i.resize(i.size() - 3);
    if (GetParam().change == 2)
        for (size_t k = 0; k < i.size(); k += 3) std::swap(i[k + 1], i[k + 2]);
    if (GetParam().change == 3) v[i[0]].position.x += GetParam().moved;  // that corner of one triangle only
    EXPECT_EQ(Mesh::ClosedFacing(v, i), GetParam().facing);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosedFacingTest,
                         ::testing::Values(ClosedCase{"AsBuilt", 0, 0.f, 1}, ClosedCase{"OneTriangleMissing", 1, 0.f, 0},
                                           ClosedCase{"InsideOut", 2, 0.f, -1},
                                           ClosedCase{"CrackOfAMillimetre", 3, 1e-3f, 0},
                                           ClosedCase{"CrackWithinTheWeld", 3, 1e-5f, 1}),
                         [](const auto& i) { return std::string(i.param.name); });

constexpr int kW = 320, kH = 240;

class CheaperDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        TR_OPEN_TEST_WINDOW(kW, kH);
        ASSERT_TRUE(Renderer::ready());
    }
    void TearDown() override { Window::Close(); }

    // A camera at the origin looking along +Z and a sun; no sea.
    GameObject* BuildView() { return testing_support::AddTestView(harness, std::nullopt, false); }
    Bitmap Draw() {
        harness.Step();
        DesktopShell::DrawNow();
        return Renderer::ReadPixels(kW, kH);
    }
    testing_support::SceneHarness harness;
};

// The same triangles drawn once from the shared upload and once from their
// own corners (a mesh with an unused extra vertex is uploaded as it is).
TEST_F(CheaperDrawingTest, ASharedUploadDrawsTheSamePixels) {
    MeshBuilder b("Lumps", 2);
    b.Sphere({0.f, 0.f, 0.f}, {1.f, 0.8f, 1.f}, 0, 8, 12);
    b.Box({0.f, -0.9f, 0.f}, {2.f, 0.4f, 1.2f}, 1, {10.f, 25.f, 0.f});
    const MeshPtr shared = b.Build();
    auto own = std::make_shared<Mesh>("LumpsAsTheyAre");
    own->vertices = shared->vertices;
    own->vertices.push_back(shared->vertices.front());
    own->indices = shared->indices;
    own->submeshes = shared->submeshes;
    own->RecomputeBounds();
    GameObject* g = nullptr;
    MeshRenderer* r = nullptr;
    harness.Build([&] {
        BuildView();
        g = harness.Create("Lumps");
        g->transform().SetPosition({0.f, 0.f, 5.f});
        g->transform().SetEulerAngles({20.f, 40.f, 0.f});
        r = g->AddComponent<MeshRenderer>();
        r->SetMesh(shared);
        r->SetMaterials({Material{{0.9f, 0.3f, 0.2f, 1.f}}, Material{{0.2f, 0.5f, 0.9f, 1.f}}});
    });
    const Bitmap a = Draw();
    EXPECT_LT(shared->uploadedVertexCount(), shared->vertices.size()) << "neighbouring triangles share corners";
    r->SetMesh(own);
    const Bitmap c = Draw();
    EXPECT_EQ(own->uploadedVertexCount(), own->vertices.size());
    int lit = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Rgba p = a.At(x, y), q = c.At(x, y);
            ASSERT_TRUE(p.r == q.r && p.g == q.g && p.b == q.b) << x << "," << y;
            lit += p.r > 150 && p.g < 120;
        }
    EXPECT_GT(lit, 500) << "the lumps are on screen";
}

// Closed meshes are drawn without their backs, in the scene and in the
// water's reflection, mirrored or not: the same pixels as the same mesh
// left open by one empty triangle (which is drawn with its backs).
TEST_F(CheaperDrawingTest, ClosedMeshesLookTheSameWithoutTheirBacks) {
    MeshBuilder b("Blocks", 2);
    b.Box({0.f, 0.f, 0.f}, {1.f, 1.2f, 0.8f}, 0, {0.f, 30.f, 0.f});
    b.Cylinder({0.f, 0.9f, 0.f}, 0.4f, 0.6f, 10, 1);
    const MeshPtr closed = b.Build();
    ASSERT_EQ(closed->closedFacing(), 1);
    auto open = std::make_shared<Mesh>("BlocksOpen");
    open->vertices = closed->vertices;
    open->indices = closed->indices;
    open->submeshes = closed->submeshes;
    for (int k = 0; k < 3; ++k) open->indices.push_back(0);  // no area, two equal edges: open
    open->submeshes.back().count += 3;
    open->RecomputeBounds();
    ASSERT_EQ(open->closedFacing(), 0);
    std::vector<MeshRenderer*> renderers;
    harness.Build([&] {
        GameObject* cam = BuildView();
        cam->transform().SetPosition({0.f, 2.f, -2.f});
        cam->transform().LookAt({0.f, 0.5f, 6.f});
        harness.Create("Water")->AddComponent<WaterSurface>()->waveSpeed = 0.f;  // the same sea in both frames
        // Two alike; a mirrored one (a negative scale turns its triangles);
        // and a pair drawn together, one of them mirrored, which keeps its backs.
        const float second[5] = {0.9f, 0.9f, 0.5f, 0.2f, 0.2f};
        for (int k = 0; k < 5; ++k) {
            GameObject* g = harness.Create("Block" + std::to_string(k));
            g->transform().SetPosition({-4.f + 2.f * static_cast<float>(k), 0.8f, 7.f});
            if (k == 2 || k == 4) g->transform().SetLocalScale({-1.f, 1.f, 1.f});
            auto* r = g->AddComponent<MeshRenderer>();
            r->SetMaterials({Material{{0.9f, 0.3f, 0.2f, 1.f}}, Material{{0.2f, second[k], 0.9f, 1.f}}});
            renderers.push_back(r);
        }
    });
    Bitmap seen[2];
    int groups[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        for (MeshRenderer* r : renderers) r->SetMesh(k == 0 ? closed : open);
        seen[k] = Draw();
        groups[k] = Renderer::stats().closedGroups;
    }
    ASSERT_TRUE(Renderer::stats().reflectionPass);
    EXPECT_GT(groups[0], 0);
    EXPECT_EQ(groups[1], 0);
    int blocks = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Rgba p = seen[0].At(x, y), q = seen[1].At(x, y);
            ASSERT_TRUE(p.r == q.r && p.g == q.g && p.b == q.b) << x << "," << y;
            blocks += p.r > 150 && p.g < 120;
        }
    EXPECT_GT(blocks, 500) << "the blocks are on screen";
}

// A puff fades out to its circle; drawn as the octagon about that circle it
// still reaches the circle in every direction and leaves what lies beyond.
TEST_F(CheaperDrawingTest, ASprayPuffReachesItsCircleEveryWayAndNoFurther) {
    ParticleSystem* ps = nullptr;
    harness.Build([&] {
        BuildView();
        GameObject* g = harness.Create("Puff");
        g->transform().SetPosition({0.f, 0.f, 6.f});
        ps = g->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->startSpeed = 0.f;
        ps->gravity = 0.f;
        ps->startSize = 3.f;
        ps->endSize = 1.f;
        ps->startLifetime = 100.f;
        ps->startColor = ps->endColor = {0.f, 0.f, 0.f, 1.f};
    });
    const Bitmap sky = Draw();
    ps->Emit(1);
    const Bitmap puff = Draw();
    ASSERT_EQ(Renderer::stats().particles, 1);
    const Camera* cam = Camera::main();
    const Vector3 ctr = ps->particles().front().position;
    const float radius = ps->particles().front().size * 0.5f;
    const Vector3 c = cam->WorldToScreenPoint(ctr, kW, kH);
    const float px = std::abs(cam->WorldToScreenPoint(ctr + Vector3(radius, 0.f, 0.f), kW, kH).x - c.x);
    ASSERT_GT(px, 40.f);
    auto darker = [&](float along, float angle) {
        const int x = static_cast<int>(std::lround(c.x + std::cos(angle) * along * px));
        const int y = static_cast<int>(std::lround(c.y + std::sin(angle) * along * px));
        const Rgba s = sky.At(x, y), p = puff.At(x, y);
        return (s.r + s.g + s.b) - (p.r + p.g + p.b);
    };
    for (int k = 0; k < 16; ++k) {
        const float angle = static_cast<float>(k) * 0.3926991f;  // every 22.5 degrees: the octagon's corners and sides
        EXPECT_GT(darker(0.9f, angle), 30) << "inside the circle, direction " << k;
        EXPECT_EQ(darker(1.12f, angle), 0) << "outside the circle, direction " << k;
    }
}

}  // namespace
