/*
 * Builds scenery meshes and painted pictures in code and files them by name in the caller's maps.
 * The mesh builders tag their parts with slot numbers, and AddLifeContent stores a material list
 * under the mesh's name in the same slot order, so a builder and its list have to change together.
 * Two of the meshes carry a coarser version for small sizes on screen. Sprites used as mesh
 * textures have to be registered before the material that takes them is filled in.
 */
#include "engine/render/ContentLife.h"

#include <cmath>

#include "engine/render/Bitmap.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/detail/ContentParts.h"

namespace engine {

namespace {

using content_parts::Mat;

// Near and far barrels share these sizes and slots and differ in the side count, so one material
// list fits both. The 90 degree turn lays the barrel along x, and the hoops, 0.445 against the
// body's 0.42, stand 0.025 proud so they don't fight with its surface.
MeshPtr BarrelWith(const std::string& name, int sides) {
    MeshBuilder b(name, 2);
    b.Cylinder({0.f, 0.f, 0.f}, 0.42f, 1.2f, sides, 0, {0.f, 0.f, 90.f});
    for (float x : {-0.4f, 0.f, 0.4f}) b.Cylinder({x, 0.f, 0.f}, 0.445f, 0.07f, sides, 1, {0.f, 0.f, 90.f});
    return b.Build();
}

MeshPtr Barrel() {
    MeshPtr near = BarrelWith("Barrel", 14);
    // Under 12 pixels of bounding radius the barrel is under 6 pixels in
    // radius, where an octagon strays less than half a pixel from its circle.
    near->farVersion = BarrelWith("BarrelFar", 8);
    near->farBelowPixels = 12.f;
    return near;
}

MeshPtr Debris() {
    MeshBuilder b("Debris", 2);
    b.Box({0.f, 0.f, -0.4f}, {2.4f, 0.12f, 0.34f}, 0, {0.f, 6.f, 0.f});
    b.Box({0.1f, 0.f, 0.f}, {2.1f, 0.12f, 0.34f}, 0, {0.f, -3.f, 0.f});
    b.Box({-0.1f, 0.f, 0.42f}, {2.3f, 0.12f, 0.3f}, 0, {0.f, 2.f, 0.f});
    // The battens reach down to y 0.05 while the planks' tops are at 0.06, so they sink in
    // slightly and leave no gap.
    b.Box({0.7f, 0.1f, 0.f}, {0.2f, 0.1f, 1.3f}, 1);
    b.Box({-0.8f, 0.1f, 0.f}, {0.2f, 0.1f, 1.3f}, 1, {0.f, 8.f, 0.f});
    return b.Build();
}

MeshPtr Balloon() {
    MeshBuilder b("Balloon", 4);
    b.Sphere({0.f, 8.f, 0.f}, {4.f, 4.6f, 4.f}, 0, 8, 16);
    b.Torus({0.f, 8.f, 0.f}, 4.02f, 0.45f, 20, 6, 1);
    // The skirt widens from 1.2 at y 3.5 to 2.6 at y 5.1. The envelope is about 3.1 in radius at
    // that height, so the skirt's top edge stays hidden inside it.
    b.Cylinder({0.f, 4.3f, 0.f}, 1.2f, 1.6f, 12, 1, {0.f, 0.f, 0.f}, 2.6f);
    b.Box({0.f, 0.5f, 0.f}, {1.4f, 1.f, 1.4f}, 2);
    // Four ropes from y 0.9 to 3.7, overlapping the basket's top at 1 and the skirt's lower edge
    // at 3.5.
    for (float x : {-0.6f, 0.6f})
        for (float z : {-0.6f, 0.6f}) b.Box({x, 2.3f, z}, {0.05f, 2.8f, 0.05f}, 3);
    return b.Build();
}

MeshPtr SharkFin() {
    MeshBuilder b("SharkFin", 1);
    // A swept fin, a little thick, both faces and the back edge.
    const Vector3 front{0.f, 0.f, 0.6f}, back{0.f, 0.f, -0.5f}, tip{0.f, 1.1f, -0.55f}, mid{0.f, 0.55f, 0.05f};
    const float w = 0.09f;
    // Builds one face, with s as 1 or -1 for the side. The thickness shrinks from w at the base to
    // 0.6 w at mid and nothing at the tip, where both faces meet. The reference point flips with s
    // so that the two faces look opposite ways.
    auto side = [&](float s) {
        const Vector3 o{s * w, 0.f, 0.f};
        const Vector3 inside{-s, 0.4f, 0.f};
        b.Tri(front + o * 1.f, mid + o * 0.6f, back + o * 1.f, 0, inside);
        b.Tri(mid + o * 0.6f, tip, back + o * 1.f, 0, inside);
    };
    side(1.f);
    side(-1.f);
    // Fills the gap between the faces from front to mid, then narrows to the tip. The 0.6 must
    // match the one in side(), or the edges come apart.
    b.Quad(front + Vector3(w, 0.f, 0.f), front - Vector3(w, 0.f, 0.f), mid - Vector3(0.6f * w, 0.f, 0.f),
           mid + Vector3(0.6f * w, 0.f, 0.f), 0, {0.f, 0.4f, -0.2f});
    b.Tri(mid + Vector3(0.6f * w, 0.f, 0.f), mid - Vector3(0.6f * w, 0.f, 0.f), tip, 0, {0.f, 0.4f, -0.4f});
    return b.Build();
}

MeshPtr ChevronSign() {
    MeshBuilder b("ChevronSign", 2);
    b.Box({0.f, 3.f, 0.f}, {4.f, 1.8f, 0.12f}, 0);
    // The posts stand behind the board's centre plane and reach y 2.2, just past its lower edge at
    // 2.1, so the parts join without showing through the front.
    for (float x : {-1.5f, 1.5f}) b.Cylinder({x, 1.1f, -0.12f}, 0.1f, 2.2f, 8, 1);
    b.Cylinder({0.f, 0.2f, -0.12f}, 0.5f, 0.4f, 10, 1);
    return b.Build();
}

MeshPtr Flag() {
    MeshBuilder b("Flag", 2);
    // The cloth: a gentle wave from the pole outward, both faces.
    const int strips = 6;
    const float width = 3.f, height = 1.8f, top = 7.f;
    for (int i = 0; i < strips; ++i) {
        // Corner of the cloth at strip edge k. The wave is zero at k = 0, which keeps the cloth in
        // line with the pole, and neighbouring strips compute their shared edge from the same k,
        // so they meet exactly.
        auto at = [&](int k, float y) {
            const float f = static_cast<float>(k) / strips;
            return Vector3{0.15f + f * width, y, 0.25f * std::sin(f * 6.f)};
        };
        const Vector3 a = at(i, top - height), c = at(i + 1, top), bb = at(i + 1, top - height), d = at(i, top);
        // UVs follow the strip's share of the cloth through the texture offset scroll.
        b.Quad(a, bb, c, d, 0, a + Vector3(0.f, 0.f, -1.f));
        // The same four corners again with the reference point on the other side, giving the cloth
        // its second face.
        b.Quad(a, bb, c, d, 0, a + Vector3(0.f, 0.f, 1.f));
    }
    b.Cylinder({0.f, top * 0.5f, 0.f}, 0.09f, top + 0.2f, 8, 1);
    b.Sphere({0.f, top + 0.15f, 0.f}, Vector3(0.16f), 1, 4, 8);
    return b.Build();
}

MeshPtr Windmill() {
    MeshBuilder b("Windmill", 2);
    b.Cylinder({0.f, 7.f, 0.f}, 1.6f, 14.f, 14, 0, {0.f, 0.f, 0.f}, 0.9f);
    b.Box({0.f, 14.6f, 0.3f}, {1.6f, 1.4f, 2.6f}, 1);
    return b.Build();
}

// Modelled round its own origin with the hub along z, apart from the tower, so a turn about z
// spins it in place.
MeshPtr WindmillRotor() {
    MeshBuilder b("WindmillRotor", 2);
    b.Cylinder({0.f, 0.f, 0.f}, 0.35f, 0.6f, 10, 1, {90.f, 0.f, 0.f});
    for (int k = 0; k < 3; ++k) {
        const float a = static_cast<float>(k) * 120.f;
        const Quaternion q = Quat::Euler(0.f, 0.f, a);
        // The centre and the box take the same angle; with just one of them turned the blade would
        // no longer point outward. Blades run from 0.2 to 6.6, so their roots are buried in the
        // 0.35 hub.
        b.Box(q * Vector3(0.f, 3.4f, 0.f), {0.7f, 6.4f, 0.08f}, 0, {0.f, 0.f, a});
    }
    return b.Build();
}

// `fine` sides for the tower and gallery, fewer for the small parts on top.
MeshPtr LighthouseWith(const std::string& name, int fine, int spire, int cap) {
    MeshBuilder b(name, 3);
    const int bands = 6;
    const float h = 18.f;
    for (int i = 0; i < bands; ++i) {
        const float y0 = h * static_cast<float>(i) / bands, y1 = h * static_cast<float>(i + 1) / bands;
        // The radius falls evenly from 2.4 to 1.4. A band's top radius equals the next one's
        // bottom radius, as with 2.23 at y 3, so the tower has no steps.
        const float r0 = 2.4f - 1.0f * y0 / h, r1 = 2.4f - 1.0f * y1 / h;
        b.Cylinder({0.f, 0.5f * (y0 + y1), 0.f}, r0, y1 - y0, fine, i % 2, {0.f, 0.f, 0.f}, r1);
    }
    b.Cylinder({0.f, h + 0.15f, 0.f}, 2.f, 0.3f, fine, 2);
    b.Cylinder({0.f, h + 2.9f, 0.f}, 0.3f, 0.6f, spire, 2, {0.f, 0.f, 0.f}, 0.05f);
    // The cap starts at h + 2.3 and the gallery ends at h + 0.3. The 2 units between are left
    // open, and the separate lamp's 1.9 high cylinder fits there.
    b.Cylinder({0.f, h + 2.45f, 0.f}, 1.3f, 0.3f, cap, 1);
    return b.Build();
}

MeshPtr Lighthouse() {
    MeshPtr near = LighthouseWith("Lighthouse", 16, 10, 14);
    // The tower is a fifth of the bounding radius: under 24 pixels of it,
    // the tower is under 5 pixels in radius and an octagon will do.
    near->farVersion = LighthouseWith("LighthouseFar", 8, 6, 8);
    near->farBelowPixels = 24.f;
    return near;
}

MeshPtr LighthouseLamp() {
    MeshBuilder b("LighthouseLamp", 2);
    b.Cylinder({0.f, 1.1f, 0.f}, 1.1f, 1.9f, 14, 0);
    // Centred on the lamp, so the beam reaches 13 units out on both sides along z.
    b.Box({0.f, 1.1f, 0.f}, {0.7f, 0.7f, 26.f}, 1);
    return b.Build();
}

// A road-style warning board: chevrons pointing left across it.
Bitmap Chevrons(const Vector4& board, const Vector4& mark) {
    Bitmap img(128, 64);
    img.FillRect(0, 0, 128, 64, board);
    for (int k = 0; k < 3; ++k) {
        const float x = 30.f + 34.f * static_cast<float>(k);
        // The smaller of the two distances joins the strokes into one shape with its point at x -
        // 8; the first chevron has x = 30 and points at 22.
        img.Paint(mark, [x](float px, float py) {
            return std::min(Sdf::Segment(px, py, x + 12.f, 10.f, x - 8.f, 32.f, 6.f),
                            Sdf::Segment(px, py, x - 8.f, 32.f, x + 12.f, 54.f, 6.f));
        });
    }
    const Vector4 rim{0.1f, 0.1f, 0.1f, 1.f};
    img.FillRect(0, 0, 128, 3, rim);
    img.FillRect(0, 61, 128, 3, rim);
    img.FillRect(0, 0, 3, 64, rim);
    img.FillRect(125, 0, 3, 64, rim);
    return img;
}

// Diagonal bands in the course colours; tiles seamlessly in both directions.
Bitmap FlagStripes() {
    Bitmap img(64, 64);
    const Rgba a{30, 110, 220, 255}, b{250, 250, 250, 255}, c{250, 140, 20, 255};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Four bands of 16 make a period of 64, the bitmap's own size, so x + y = 64 starts
            // again at band 0. Changing either number alone breaks the seam. For example x = 40, y
            // = 0 gives band 2, orange; odd bands are white.
            const int band = ((x + y) / 16) % 4;
            img.Set(x, y, band == 0 ? a : band == 2 ? c : b);
        }
    return img;
}

// A fat arrow pointing down, for the tutorial hint.
Bitmap TutArrow() {
    Bitmap img(64, 96);
    const Vector4 fill{1.f, 0.78f, 0.1f, 1.f};
    const std::vector<Vector2> shape{{20, 94}, {44, 94}, {44, 40}, {60, 40}, {32, 4}, {4, 40}, {20, 40}};
    // Taking 2.5 off the distance grows the shape by that many pixels. It is painted first so that
    // the fill covers all but the dark outline.
    img.Paint({0.1f, 0.1f, 0.1f, 0.8f}, [&](float x, float y) { return Sdf::Polygon(x, y, shape) - 2.5f; });
    img.Paint(fill, [&](float x, float y) { return Sdf::Polygon(x, y, shape); });
    return img;
}

}  // namespace

void AddLifeContent(std::map<std::string, MeshPtr>& meshes, std::map<std::string, std::vector<Material>>& materials,
                    std::map<std::string, TexturePtr>& sprites) {
    // Stores mesh and materials under one name, replacing earlier entries of that name. The list's
    // position is the slot number, so its length should match the count given to the MeshBuilder.
    auto add = [&](const std::string& name, MeshPtr mesh, std::vector<Material> mats) {
        meshes[name] = std::move(mesh);
        materials[name] = std::move(mats);
    };
    add("Barrel", Barrel(), {Mat(Rgb255(40, 120, 190), 0.4f), Mat(Rgb255(60, 60, 66), 0.6f)});
    add("Debris", Debris(), {Mat(Rgb255(150, 110, 70), 0.05f), Mat(Rgb255(110, 80, 50), 0.05f)});
    add("Balloon", Balloon(),
        {Mat(Rgb255(240, 70, 50), 0.3f), Mat(Rgb255(255, 210, 40), 0.3f), Mat(Rgb255(140, 95, 50), 0.05f),
         Mat(Rgb255(60, 50, 40))});
    add("SharkFin", SharkFin(), {Mat(Rgb255(82, 92, 104), 0.5f)});

    // Takes a plain function pointer, so a lambda passed here cannot capture. The texture is
    // returned for further setup.
    auto sprite = [&](const std::string& name, Bitmap (*paint)()) {
        auto t = std::make_shared<Texture>(name, std::function<Bitmap()>(paint));
        sprites[name] = t;
        return t;
    };
    sprite("signChevronA", [] { return Chevrons(Rgb255(250, 205, 30), Rgb255(20, 20, 20)); });
    sprite("signChevronB", [] { return Chevrons(Rgb255(210, 30, 40), Rgb255(250, 250, 250)); });
    Material board = Mat(Vector4(1.f), 0.2f, 0.15f);
    // Must come after the sprite is registered: on a missing name the map's [] would insert an
    // empty pointer and the board would get no texture.
    board.texture = sprites["signChevronA"];
    add("ChevronSign", ChevronSign(), {board, Mat(Rgb255(70, 70, 76), 0.5f)});

    TexturePtr stripes = sprite("flagStripes", FlagStripes);
    // The stripes wrap past the picture's edge, which works because the pattern tiles.
    stripes->SetRepeat(true);
    Material cloth = Mat(Vector4(1.f), 0.1f, 0.1f);
    cloth.texture = stripes;
    add("Flag", Flag(), {cloth, Mat(Rgb255(220, 220, 225), 0.8f)});

    add("Windmill", Windmill(), {Mat(Rgb255(240, 238, 230), 0.1f), Mat(Rgb255(170, 60, 40), 0.1f)});
    add("WindmillRotor", WindmillRotor(), {Mat(Rgb255(250, 250, 250), 0.2f), Mat(Rgb255(60, 60, 66), 0.5f)});
    add("Lighthouse", Lighthouse(),
        {Mat(Rgb255(245, 245, 240), 0.1f), Mat(Rgb255(210, 40, 40), 0.1f), Mat(Rgb255(40, 40, 46), 0.4f)});
    // The second material, for the beam, has an alpha of 0.22 against the lamp's solid colour.
    add("LighthouseLamp", LighthouseLamp(),
        {Mat(Rgb255(255, 240, 170), 0.2f, 1.f), Mat(Vector4(1.f, 0.96f, 0.7f, 0.22f), 0.f, 1.f)});

    sprite("tutArrow", TutArrow);
}

}  // namespace engine
