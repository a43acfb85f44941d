/*
 * Draws the active canvases over the rendered scene, as an overlay that Install hooks into the
 * Renderer. Gather flattens the canvas layouts into g_list in drawing order, and FirstVisible
 * finds how many items at its start are hidden by whole-screen images above them. The cover test
 * does this work first when it runs, and DrawCanvases then reuses the list; otherwise it gathers
 * for itself. Layout rectangles have their origin at the bottom left and Draw2D's at the top left,
 * so images and texts flip y with the screen height.
 */
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Content.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The handle from AddOverlay doubles as the installed flag, with 0 meaning not installed.
int g_overlay = 0;
// Counts images and single lines of text, so a text of three lines adds three; hidden items add
// nothing.
int g_items = 0;

// Border (in texture pixels) of sprites drawn as nine slices.
int BorderOf(const std::string& sprite) {
    static const std::map<std::string, int> borders{{"panel", 24}, {"button", 22}};
    auto it = borders.find(sprite);
    return it == borders.end() ? 0 : it->second;
}

// Multiplies the graphic's colour by its state's shade, looking for the Selectable on the same
// object only. Disabled also halves the alpha, so an opaque white button comes out as 0.78 grey at
// alpha 0.5.
Vector4 Tint(const GameObject& g, const Color& c) {
    Vector4 out(c.r, c.g, c.b, c.a);
    if (const Selectable* s = g.GetComponent<Selectable>()) {
        switch (s->state()) {
            case SelectionState::Pressed:
                out *= Vector4(0.78f, 0.78f, 0.78f, 1.f);
                break;
            case SelectionState::Highlighted:
                out *= Vector4(0.96f, 0.96f, 0.96f, 1.f);
                break;
            case SelectionState::Disabled:
                out *= Vector4(0.78f, 0.78f, 0.78f, 0.5f);
                break;
            default:
                break;
        }
    }
    return out;
}

struct Box {
    float x, y, w, h;  // top-left origin, pixels
};

// Turns the box about the pivot, keeping the corner order top left, top right, bottom right,
// bottom left. Because y grows downwards the angle is negated: at 90 degrees a point right of the
// pivot, (1, 0), goes to (0, -1), which is above it.
void Corners(const Box& b, float angleDeg, Vector2 pivot, Vector2 out[4]) {
    const Vector2 p[4] = {{b.x, b.y}, {b.x + b.w, b.y}, {b.x + b.w, b.y + b.h}, {b.x, b.y + b.h}};
    const float a = -angleDeg * Mathf::Deg2Rad;  // counter-clockwise on screen for positive Z
    const float c = std::cos(a), s = std::sin(a);
    for (int i = 0; i < 4; ++i) {
        const Vector2 d = p[i] - pivot;
        out[i] = pivot + Vector2(d.x * c - d.y * s, d.x * s + d.y * c);
    }
}

void DrawNineSlice(const Box& b, const Texture* t, const Vector4& tint, int border, float scale) {
    // The border shrinks to half the shorter side at most, so opposite corners never overlap: 24
    // at scale 0.5 is 12 pixels, but a box 16 pixels high gets 8. The texture coordinates below
    // keep the full border, so the corner art is scaled down and not cut.
    const float bw = std::min(static_cast<float>(border) * scale, std::min(b.w, b.h) * 0.5f);
    const float tu = static_cast<float>(border) / static_cast<float>(t->width());
    const float tv = static_cast<float>(border) / static_cast<float>(t->height());
    const float xs[4] = {b.x, b.x + bw, b.x + b.w - bw, b.x + b.w};
    const float ys[4] = {b.y, b.y + bw, b.y + b.h - bw, b.y + b.h};
    const float us[4] = {0.f, tu, 1.f - tu, 1.f};
    const float vs[4] = {0.f, tv, 1.f - tv, 1.f};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            Draw2D::Sprite(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j], t, tint, {us[i], vs[j]},
                           {us[i + 1], vs[j + 1]});
}

// A full turn has 48 wedges of 7.5 degrees. The rectangle's corners lie at odd multiples of 45
// degrees on the square, six steps from a starting side, so they fall on wedge edges; a step count
// not divisible by 8 would cut them off.
void DrawRadial(const Box& b, const Texture* t, const Vector4& tint, float amount, int origin, bool clockwise) {
    // Wedges from the centre; origin 0 bottom, 1 right, 2 top, 3 left.
    const int steps = 48;
    const float start = (origin == 0 ? 180.f : origin == 1 ? 90.f : origin == 2 ? 0.f : 270.f) * Mathf::Deg2Rad;
    const Vector2 c(b.x + b.w * 0.5f, b.y + b.h * 0.5f);
    // Rounds up so that a last, partial wedge is included: 0.3 gives 14.4, so 15 wedges, and the
    // last one ends at 0.3 instead of 15/48.
    const int n = static_cast<int>(std::ceil(amount * steps));
    auto point = [&](float ang) {
        // Angle measured clockwise from the top of the screen, on a square
        // that covers the rectangle, clamped to it.
        Vector2 d(std::sin(ang), -std::cos(ang));
        // Dividing by the larger component pushes the direction out to the square's edge: 45
        // degrees gives (1, -1), the top right corner. That component is at least about 0.7, so it
        // never divides by zero.
        const float k = 1.f / std::max(std::fabs(d.x), std::fabs(d.y));
        d *= k;
        return Vector2(c.x + d.x * b.w * 0.5f, c.y + d.y * b.h * 0.5f);
    };
    for (int i = 0; i < n; ++i) {
        const float f0 = static_cast<float>(i) / steps, f1 = std::min(amount, static_cast<float>(i + 1) / steps);
        const float dir = clockwise ? 1.f : -1.f;
        const float a0 = start + dir * f0 * 2.f * Mathf::PI, a1 = start + dir * f1 * 2.f * Mathf::PI;
        const Vector2 p0 = point(a0), p1 = point(a1);
        // The centre is given twice, which makes the quad a triangle.
        const Vector2 quad[4] = {c, p0, p1, c};
        auto uv = [&](Vector2 p) { return Vector2((p.x - b.x) / b.w, (p.y - b.y) / b.h); };
        const Vector2 uvs[4] = {uv(c), uv(p0), uv(p1), uv(c)};
        Draw2D::QuadUv(quad, uvs, t, tint);
    }
}

void DrawImage(const UiElement& e, const engine::Image& img, int screenH) {
    const UiRect r = e.screenRect;
    Box b{r.x, static_cast<float>(screenH) - r.yMax(), r.width, r.height};
    // Also keeps the aspect division below from meeting a zero height.
    if (b.w <= 0.f || b.h <= 0.f) return;
    const TexturePtr tex = img.sprite.empty() ? nullptr : Content::Sprite(img.sprite);
    const Vector4 tint = Tint(*e.object, img.color);
    if (tint.a <= 0.f) return;
    if (tex && img.preserveAspect) {
        const float aspect = static_cast<float>(tex->width()) / static_cast<float>(tex->height());
        // The picture is fitted inside the box and centred: a square sprite in a 200 by 100 box
        // becomes 100 wide and moves 50 to the right.
        if (b.w / b.h > aspect) {
            const float w = b.h * aspect;
            b.x += (b.w - w) * 0.5f;
            b.w = w;
        } else {
            const float h = b.w / aspect;
            b.y += (b.h - h) * 0.5f;
            b.h = h;
        }
    }
    const float amount = img.fillAmount();
    Vector2 uv0(0.f), uv1(1.f);
    // Box and texture coordinates are cut by the same share, so the picture is uncovered and not
    // squeezed.
    switch (img.fillMethod) {
        case FillMethod::Horizontal:
            if (img.fillOrigin == 0) {
                b.w *= amount;
                uv1.x = amount;
            } else {
                // The shift needs the full width, so it comes before the width is cut: 200 wide at
                // 0.25 moves by 150 and keeps 50, showing u from 0.75 to 1.
                b.x += b.w * (1.f - amount);
                b.w *= amount;
                uv0.x = 1.f - amount;
            }
            break;
        case FillMethod::Vertical:
            if (img.fillOrigin == 0) {  // from the bottom
                b.y += b.h * (1.f - amount);
                b.h *= amount;
                uv0.y = 1.f - amount;
            } else {
                b.h *= amount;
                uv1.y = amount;
            }
            break;
        case FillMethod::Radial:
            if (amount > 0.f) DrawRadial(b, tex.get(), tint, amount, img.fillOrigin, img.fillClockwise);
            ++g_items;
            return;
        case FillMethod::None:
            break;
    }
    if (b.w <= 0.f || b.h <= 0.f) return;
    const float angle = e.object->transform().localEulerAngles().z;
    // Only unfilled images are sliced, since the nine slices span the whole texture and ignore uv0
    // and uv1.
    const int border = tex && img.fillMethod == FillMethod::None ? BorderOf(img.sprite) : 0;
    // DeltaAngle wraps, so an angle of 360 counts as unturned. A turned image with a border is
    // drawn as one plain quad instead.
    if (border > 0 && std::fabs(Mathf::DeltaAngle(0.f, angle)) < 0.01f) {
        DrawNineSlice(b, tex.get(), tint, border, std::max(0.25f, e.toScreen.scale.y * 0.5f));
    } else if (std::fabs(Mathf::DeltaAngle(0.f, angle)) > 0.01f) {
        // Turned about the rectangle's pivot (a gauge needle about its foot).
        Vector2 pivot{0.5f, 0.5f};
        if (const auto* rt = e.object->GetComponent<RectTransform>()) pivot = rt->pivot;
        // Taken from the full rectangle r and not from b, so a partly filled or aspect-fitted
        // image still turns about the same point.
        const Vector2 centre{r.x + pivot.x * r.width, static_cast<float>(screenH) - (r.y + pivot.y * r.height)};
        Vector2 c[4];
        Corners(b, angle, centre, c);
        Draw2D::Quad(c, tex.get(), tint, uv0, uv1);
    } else {
        Draw2D::Sprite(b.x, b.y, b.w, b.h, tex.get(), tint, uv0, uv1);
    }
    ++g_items;
}

void DrawText(const UiElement& e, const Text& t, int screenH) {
    if (t.text().empty() || t.color.a <= 0.f) return;
    const UiRect r = e.screenRect;
    const float px = t.fontSize * e.toScreen.scale.y;
    if (px < 1.f) return;
    std::vector<std::string> lines;
    std::stringstream ss(t.text());
    // Blank lines inside the text are kept and take up height, but a newline at the very end adds
    // no line.
    for (std::string line; std::getline(ss, line);) lines.push_back(line);
    if (lines.empty()) return;
    // Measured on a fixed sample, so line spacing does not depend on the letters in each line.
    const float lineH = static_cast<float>(TextRenderer::Measure("Ag", px).height) * t.lineSpacing;
    const float total = lineH * static_cast<float>(lines.size());
    const int a = static_cast<int>(t.alignment);
    // Alignment counts along the columns, then the rows: 5 gives column 2 and row 1, right and
    // middle.
    const int col = a % 3, row = a / 3;  // row 0 upper, 1 middle, 2 lower
    const float top = static_cast<float>(screenH) - r.yMax();
    // Nothing is clipped here: text taller than the rectangle spills out evenly at both ends when
    // in the middle, and upwards when at the bottom.
    float y = row == 0 ? top : row == 1 ? top + (r.height - total) * 0.5f : top + r.height - total;
    const Vector4 c(t.color.r, t.color.g, t.color.b, t.color.a);
    for (const std::string& line : lines) {
        const float w = static_cast<float>(TextRenderer::Measure(line, px).width);
        const float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) * 0.5f : r.xMax() - w;
        if (t.effect != TextEffect::None) {
            // The shadow or outline under the line.
            const float d = std::max(1.f, std::round(t.effectDistance * e.toScreen.scale.y));
            // The effect's alpha is multiplied by the text's, so both fade together.
            const Vector4 ec(t.effectColor.r, t.effectColor.g, t.effectColor.b, t.effectColor.a * t.color.a);
            TextRenderer::DrawWithEffect(line, std::round(x), std::round(y), px, c, ec, d,
                                         t.effect != TextEffect::Shadow);
        } else {
            TextRenderer::Draw(line, std::round(x), std::round(y), px, c);
        }
        y += lineH;
        ++g_items;
    }
}

}  // namespace

namespace {

// One graphic to draw this frame, in drawing order.
struct Item {
    // Items own nothing: these pointers lead into the canvas layouts and the objects' components,
    // which must stay alive and in place until the list is drawn or cleared.
    const UiElement* element;
    const engine::Image* image;  // an image, or else
    const Text* text;            // a text
};
std::vector<Item> g_list;
bool g_gathered = false;  // g_list holds this frame's items (laid out by the cover test)
size_t g_first = 0;       // items before it are hidden by what is drawn over them

void Gather() {
    g_list.clear();
    for (Canvas* canvas : Canvas::ActiveRootCanvases())
        for (const UiElement& e : canvas->Layout()) {
            // Later steps use the element's object without a check, so elements without one must
            // not enter the list.
            if (!e.object) continue;
            for (const auto& comp : e.object->components()) {
                if (!comp->isActiveAndEnabled()) continue;
                if (const auto* img = dynamic_cast<const engine::Image*>(comp.get()))
                    g_list.push_back({&e, img, nullptr});
                else if (const auto* txt = dynamic_cast<const Text*>(comp.get()))
                    g_list.push_back({&e, nullptr, txt});
            }
        }
}

// How much of what lies under the image still shows through it (0 to 1)
// when it lies over the whole screen; 1 when it leaves some of it bare.
float SeeThrough(const Item& it, int width, int height) {
    if (!it.image) return 1.f;
    const engine::Image& img = *it.image;
    const UiRect r = it.element->screenRect;
    // Partly filled and aspect-fitted images can leave part of their rectangle bare, so they are
    // never counted as cover.
    if (img.fillMethod != FillMethod::None || img.preserveAspect) return 1.f;
    if (r.x > 0.f || r.y > 0.f || r.xMax() < static_cast<float>(width) || r.yMax() < static_cast<float>(height))
        return 1.f;
    if (std::fabs(Mathf::DeltaAngle(0.f, it.element->object->transform().localEulerAngles().z)) > 0.01f) return 1.f;
    if (!img.sprite.empty()) {
        const TexturePtr tex = Content::Sprite(img.sprite);
        if (tex && !tex->opaque()) return 1.f;
    }
    // Uses the same Tint as the drawing, so a disabled button's halved alpha counts. An image
    // without a sprite is judged by its colour alone: alpha 0.9 lets 0.1 through.
    return 1.f - std::clamp(Tint(*it.element->object, img.color).a, 0.f, 1.f);
}

// The first item whose picture can still be seen: below a whole-screen
// opaque image (or a stack of whole-screen layers letting through less
// than half a colour step) nothing shows. Returns 0 when nothing hides the
// bottom, and sets `covered` when the 3D scene under the interface is hidden.
size_t FirstVisible(int width, int height, bool& covered) {
    constexpr float kUnseen = 0.5f / 255.f;
    float through = 1.f;
    // Goes from the topmost item down, multiplying what each layer lets through. Three layers at
    // alpha 0.9 leave 0.001, below the limit of about 0.002, so the third from the top is returned
    // and still drawn; two leave 0.01 and hide nothing.
    for (size_t i = g_list.size(); i-- > 0;) {
        const float t = SeeThrough(g_list[i], width, height);
        if (t >= 1.f) continue;
        through *= t;
        if (through < kUnseen) {
            covered = true;
            return i;
        }
    }
    // Index 0 can also be returned with covered set, when the bottom item completes the cover, so
    // callers must read the flag and not the index.
    covered = false;
    return 0;
}

}  // namespace

void UiRenderer::DrawCanvases(int width, int height) {
    g_items = 0;
    if (!g_gathered) {
        Gather();
        bool covered = false;
        g_first = FirstVisible(width, height, covered);
    }
    // Cleared before the early return too, so the next frame cannot take this list for its own.
    g_gathered = false;
    if (g_list.empty()) return;
    Draw2D::Begin(width, height);
    for (size_t i = g_first; i < g_list.size(); ++i) {
        const Item& it = g_list[i];
        if (it.image)
            DrawImage(*it.element, *it.image, height);
        else
            DrawText(*it.element, *it.text, height);
    }
    Draw2D::End();
    // Drops the pointers, as they are good for this frame's layout only.
    g_list.clear();
}

bool UiRenderer::CoversScreen(int width, int height) {
    Gather();
    bool covered = false;
    g_first = FirstVisible(width, height, covered);
    // The draw that follows reuses g_first, so it has to be for the same width and height.
    g_gathered = true;
    return covered;
}

void UiRenderer::Install() {
    // A second call does nothing, so the overlay is not added twice.
    if (g_overlay) return;
    TextRenderer::InstallUiMeasurer();
    g_overlay = Renderer::AddOverlay([](int w, int h) { DrawCanvases(w, h); });
    Renderer::SetCoverTest([](int w, int h) { return CoversScreen(w, h); });
}

void UiRenderer::Uninstall() {
    if (!g_overlay) return;
    Renderer::RemoveOverlay(g_overlay);
    Renderer::SetCoverTest({});
    // Forgets a list gathered but not yet drawn, so that a later Install does not start with stale
    // pointers.
    g_gathered = false;
    g_list.clear();
    Text::SetMeasurer({});
    g_overlay = 0;
}

bool UiRenderer::installed() { return g_overlay != 0; }
int UiRenderer::lastDrawnItems() { return g_items; }

}  // namespace engine
