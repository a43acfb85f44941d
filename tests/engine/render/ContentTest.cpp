// The procedural content library: every mesh and sprite the game asks for by
// name, with the shapes and slots the game paints.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/render/Content.h"
#include "engine/render/MeshRenderer.h"
#include "support/SceneHarness.h"

using namespace engine;

namespace {

// Needs a non-null mesh and reads the stored bounds, so it is right only while those match the
// vertices.
Vector3 Size(const MeshPtr& m) { return m->boundsMax - m->boundsMin; }

TEST(ContentTest, NinePlayerBoatsWithPaintableSlotsAndDifferentShapes) {
    std::set<std::tuple<int, int, int>> shapes;
    for (int i = 1; i <= 9; ++i) {
        const std::string name = "Boat" + std::to_string(i);
        SCOPED_TRACE(name);
        const MeshPtr m = Content::Mesh(name);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->slotCount(), 5);
        EXPECT_GT(m->submeshes[0].count, 0u) << "the paint slot has faces";
        // A renderer reuses its last material for slots past the end of its list, so a list that
        // is too short would still draw. Comparing the size with the five slots catches that.
        EXPECT_EQ(Content::Materials(name).size(), 5u);
        const Vector3 s = Size(m);
        EXPECT_GT(s.z, s.x) << "longer than wide";
        EXPECT_GT(s.z, 2.5f);
        EXPECT_LT(s.z, 10.f);
        // Bow forward: the painted hull narrows towards +Z.
        float frontWidth = 0.f, backWidth = 0.f;
        const Mesh::Submesh hull = m->submeshes[0];
        for (unsigned k = hull.first; k < hull.first + hull.count; ++k) {
            const Vertex& v = m->vertices[m->indices[k]];
            // Each strip is a tenth of the whole mesh's length: on a boat from z = -3 to 3, the
            // front is z > 2.4 and the back z < -2.4. The widths are distances from x = 0, so they
            // are half widths of a hull centred there.
            if (v.position.z > m->boundsMax.z - s.z * 0.1f) frontWidth = std::max(frontWidth, std::fabs(v.position.x));
            if (v.position.z < m->boundsMin.z + s.z * 0.1f) backWidth = std::max(backWidth, std::fabs(v.position.x));
        }
        EXPECT_LT(frontWidth, backWidth) << "the bow points along +Z";
        // Sizes are cut to whole tenths before they are compared. Widths of 1.21 and 1.29 both
        // become 12, so two boats alike on all three axes at that grain fall into one entry and
        // the count below drops under nine.
        shapes.insert({static_cast<int>(s.x * 10.f), static_cast<int>(s.y * 10.f), static_cast<int>(s.z * 10.f)});
    }
    EXPECT_EQ(shapes.size(), 9u) << "every boat has its own shape";
    // Compares the pointers: the second name must give the very same mesh, not an equal copy.
    EXPECT_EQ(Content::Mesh("JetSki"), Content::Mesh("Boat9"));
    EXPECT_GT(Size(Content::Mesh("JetSki")).y, 1.6f) << "the rider sits on the jet ski";
}

// Sums half the length of the cross product of two sides per triangle: sides (1,0,0) and (0,2,0)
// give (0,0,2), so an area of 1. The winding does not matter. The range is in indices, as in a
// submesh, not in triangles.
double Area(const Mesh& m, unsigned first, unsigned count) {
    double a = 0.0;
    // Adding 3 on the left, instead of subtracting it from an unsigned sum, keeps an empty range
    // from wrapping round. One or two indices left over at the end are ignored.
    for (unsigned k = first; k + 3 <= first + count; k += 3)
        a += 0.5 * glm::length(glm::cross(m.vertices[m.indices[k + 1]].position - m.vertices[m.indices[k]].position,
                                          m.vertices[m.indices[k + 2]].position - m.vertices[m.indices[k]].position));
    return a;
}

// Edges that no other face shares (welded by position): the holes a camera could look through.
int OpenEdges(const Mesh& m) {
    using Key = std::tuple<long, long, long>;
    // Snaps positions to a grid of 0.0001, so 0.12336 and 0.12344 both become 1234. Faces keep
    // separate vertices where normals or texture coordinates differ, so comparing indices would
    // report a closed box as open along its edges.
    auto weld = [](const Vector3& p) {
        return Key{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
    };
    // Keyed by start and end, so direction counts: two neighbours wound alike run along their
    // common edge in opposite ways.
    std::map<std::pair<Key, Key>, int> edges;
    for (size_t i = 0; i < m.indices.size(); i += 3)
        for (int e = 0; e < 3; ++e)
            ++edges[{weld(m.vertices[m.indices[i + e]].position), weld(m.vertices[m.indices[i + (e + 1) % 3]].position)}];
    int open = 0;
    // An edge is closed when its reverse is present too. A triangle turned the wrong way also
    // shows up here, because its edges then run the same way as its neighbours' and find no
    // reverse.
    for (const auto& [edge, count] : edges)
        if (edges.find({edge.second, edge.first}) == edges.end()) ++open;
    return open;
}

TEST(ContentTest, BoatsAreClosedHullsPaintedOnTheirSidesWithASeat) {
    for (const char* n : {"Boat1", "Boat2", "Boat3", "Boat4", "Boat5", "Boat6", "Boat7", "Boat8", "Boat9", "AIBoat1",
                          "AIBoat2", "AIBoat3", "AIBoat4", "TrafficBoat"}) {
        SCOPED_TRACE(n);
        const MeshPtr m = Content::Mesh(n);
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->slotCount(), 5);
        EXPECT_EQ(OpenEdges(*m), 0) << "every part is a closed skin";
        // The software renderer's budget: detailed, not heavy.
        EXPECT_GT(m->triangleCount(), 250u);
        EXPECT_LT(m->triangleCount(), 2000u);
        // The paint (slot 0) covers a good share of what shows, so a new paint reads at once.
        const double all = Area(*m, 0, static_cast<unsigned>(m->indices.size()));
        // Measured by area, not by triangle count, so many small trim faces do not outweigh a few
        // large painted ones. Of 40 square units in all, more than 10 must be paint.
        EXPECT_GT(Area(*m, m->submeshes[0].first, m->submeshes[0].count), 0.25 * all);
        EXPECT_GT(m->submeshes[1].count, 0u) << "a trim line";
        // A hull in the water: the keel under the origin, the deck over it.
        EXPECT_LT(m->boundsMin.y, -0.1f);
        EXPECT_GT(m->boundsMax.y, 0.8f);
        const std::optional<Vector3> seat = Content::RiderSeat(n);
        // Has to stop the test here, since reading an empty optional in the lines below would be
        // undefined.
        ASSERT_TRUE(seat.has_value());
        EXPECT_FLOAT_EQ(seat->x, 0.f);
        // With the limit below, a boat from z = -3 to 3 may seat its rider between -2.5 and 2.
        EXPECT_GT(seat->z, m->boundsMin.z + 0.5f);
        EXPECT_LT(seat->z, m->boundsMax.z - 1.f) << "the rider sits aft of the bow";
    }
    EXPECT_FALSE(Content::RiderSeat("Crate").has_value());
}

TEST(ContentTest, CourseAndSceneryMeshesExist) {
    for (const char* n :
         {"AIBoat1",    "AIBoat2",    "AIBoat3",      "AIBoat4",    "TrafficBoat", "Ramp",     "RampSmall",
          "Rail",       "Buoy",       "CourseMarker", "Crate",      "Ring",        "Island",   "Rock",
          "ShoreRock1", "ShoreRock2", "ShoreRock3",   "FinishArch", "JumpPad",     "NitroPad", "Cube",
          "Sphere",     "Cylinder",   "Plane",        "NitroFlame"}) {
        SCOPED_TRACE(n);
        const MeshPtr m = Content::Mesh(n);
        ASSERT_NE(m, nullptr);
        EXPECT_GT(m->triangleCount(), 0u);
        EXPECT_FALSE(Content::Materials(n).empty());
        // ASSERT leaves the whole test at the first bad normal, which avoids one message per
        // vertex but also skips the remaining names.
        for (const Vertex& v : m->vertices) ASSERT_NEAR(glm::length(v.normal), 1.f, 1e-3f);
    }
    EXPECT_EQ(Content::Mesh("Nothing"), nullptr);
    // The ramp rises towards +Z.
    const MeshPtr ramp = Content::Mesh("Ramp");
    // Starts far below the mesh so that the first top vertex replaces it. Vertices within 0.01 of
    // the highest point count as the top edge.
    float hiZ = -1e9f;
    for (const Vertex& v : ramp->vertices)
        if (v.position.y > ramp->boundsMax.y - 0.01f) hiZ = std::max(hiZ, v.position.z);
    EXPECT_GT(hiZ, 0.f);
}

TEST(ContentTest, ClosedMeshesFaceOutwards) {
    for (const char* n : {"Cube", "Sphere", "Crate", "Boat1", "Boat4"}) {
        SCOPED_TRACE(n);
        const MeshPtr m = Content::Mesh(n);
        const Vector3 c = (m->boundsMin + m->boundsMax) * 0.5f;
        int out = 0, in = 0;
        for (size_t i = 0; i < m->indices.size(); i += 3) {
            const Vertex& a = m->vertices[m->indices[i]];
            const Vertex& b = m->vertices[m->indices[i + 1]];
            const Vertex& d = m->vertices[m->indices[i + 2]];
            const Vector3 centre = (a.position + b.position + d.position) / 3.f;
            const Vector3 wound = glm::cross(b.position - a.position, d.position - a.position);
            // Strictly greater, so a triangle without area fails as well: its cross product is
            // zero.
            EXPECT_GT(glm::dot(wound, a.normal), 0.f) << "winding agrees with the normal";
            (glm::dot(a.normal, centre - c) >= 0.f ? out : in)++;
        }
        // Only a majority is asked for, since a hollow shape can rightly have faces turned towards
        // the centre of its box. Of 1000 triangles at least 751 must point away.
        EXPECT_GT(out, in * 3);
    }
}

TEST(ContentTest, SpritesForTheInterface) {
    for (const char* n :
         {"panel",         "button",   "buttonRound", "white",      "particle", "crate", "checker", "coin",    "star",
          "settings",      "sound",    "music",       "vibration",  "pause",    "play",  "home",    "restart", "next",
          "back",          "left",     "right",       "close",      "check",    "lock",  "video",   "gift",    "trophy",
          "steeringWheel", "pedalGas", "pedalBrake",  "nitroGauge", "nitroFill"}) {
        SCOPED_TRACE(n);
        const TexturePtr t = Content::Sprite(n);
        ASSERT_NE(t, nullptr);
        int opaque = 0;
        for (int y = 0; y < t->height(); ++y)
            for (int x = 0; x < t->width(); ++x) opaque += t->image().At(x, y).a > 120;
        // The division is in whole numbers: a 64 by 64 sprite needs more than 81 pixels with alpha
        // above 120. Even a tiny one, where the limit is 0, needs one.
        EXPECT_GT(opaque, t->width() * t->height() / 50) << "the sprite shows something";
    }
    EXPECT_EQ(Content::Sprite("nothing"), nullptr);
}

TEST(ContentTest, APaintedLaterTexturePaintsOnceWhenFirstRead) {
    int paints = 0;
    // The painter holds a reference to the counter, which is declared before the texture and so
    // outlives it.
    Texture t("later", [&] {
        ++paints;
        return Bitmap(8, 4, Rgba{10, 20, 30, 255});
    });
    // Asking whether it is painted must not itself paint, which the counter confirms. The size is
    // known only from the painter's bitmap, so reading the width needs the painting done.
    EXPECT_FALSE(t.painted());
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(t.width(), 8);
    EXPECT_EQ(t.height(), 4);
    EXPECT_EQ(t.image().At(3, 2).g, 20);
    EXPECT_EQ(paints, 1);
    // A replaced image takes over the size as well, and the painter is not run again for it.
    t.SetImage(Bitmap(2, 2));
    EXPECT_EQ(t.width(), 2);
    EXPECT_EQ(paints, 1);
}

TEST(ContentTest, EightDifferentLanguageFlags) {
    ASSERT_EQ(Content::FlagNames().size(), 8u);
    // Holds the whole pixel data of each flag, so two names with the same picture leave fewer than
    // eight entries.
    std::set<std::vector<uint8_t>> pictures;
    for (const std::string& f : Content::FlagNames()) {
        const TexturePtr t = Content::Sprite(f);
        ASSERT_NE(t, nullptr) << f;
        EXPECT_EQ(t->image().At(2, 2).a, 255) << f << " is opaque";
        pictures.insert(t->image().data());
    }
    EXPECT_EQ(pictures.size(), 8u);
    // Spot colours: Japan's red disc on white, Germany's black top band.
    const Bitmap& ja = Content::Sprite("flag_ja")->image();
    // White has a high red value too, so the low green on the next line is what tells the disc
    // from the background.
    EXPECT_GT(ja.At(48, 32).r, 150);
    EXPECT_LT(ja.At(48, 32).g, 40);
    EXPECT_EQ(ja.At(4, 4).g, 255);
    EXPECT_LT(Content::Sprite("flag_de")->image().At(48, 5).r, 20);
}

TEST(ContentTest, ModelsArePaintedPerSlotIndependently) {
    testing_support::SceneHarness h;
    MeshRenderer *a = nullptr, *b = nullptr;
    h.Build([&] {
        a = Content::AddModel(h.Create("A"), "Boat3");
        b = Content::AddModel(h.Create("B"), "Boat3");
    });
    ASSERT_NE(a, nullptr);
    // Both models come from the same name, so a material list shared between them would show this
    // blue on the second one too.
    a->SetColor(0, Vector4(0.f, 0.f, 1.f, 1.f));
    EXPECT_EQ(a->GetColor(0), Vector4(0.f, 0.f, 1.f, 1.f));
    EXPECT_NE(b->GetColor(0), Vector4(0.f, 0.f, 1.f, 1.f)) << "each renderer has its own materials";
    EXPECT_EQ(a->mesh(), b->mesh()) << "meshes are shared";
    // Slots past the list reuse the last material; painting one extends the list.
    a->SetMaterials({Material{}});
    // Compares addresses: slot 4 of a one-entry list must yield that entry itself, not a copy.
    EXPECT_EQ(a->MaterialFor(4), &a->materials()[0]);
    // Painting slot 3 of a one-entry list grows it to 3 + 1 = 4 entries, so slots 1 and 2 get
    // entries of their own too.
    a->SetColor(3, Vector4(1.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(a->materialCount(), 4);
}

}  // namespace
