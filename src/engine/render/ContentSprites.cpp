// The interface's sprites of the content library: panels, buttons, icons,
// flags, the steering wheel, pedals, the nitro gauge, particles and the
// textures of the crate and the finish banner.
#include <algorithm>
#include <cmath>

#include "engine/render/detail/ContentParts.h"

namespace engine::content_parts {

// Painted when first drawn.
TexturePtr Tex(const std::string& name, std::function<Bitmap()> paint) {
    // The function runs after this call has returned, so it must own what it captures or refer
    // only to things that still exist by then.
    return std::make_shared<Texture>(name, std::move(paint));
}

Bitmap Panel() {
    Bitmap img(128, 128);
    // The shapes are signed distances in pixels, negative inside. Later paints go over earlier
    // ones, so the order of the calls is the order of the layers.
    img.Paint(V4(0.03f, 0.08f, 0.16f, 0.86f),
              [](float x, float y) { return Sdf::RoundedBox(x, y, 64, 64, 63, 63, 18); });
    img.Paint(V4(0.35f, 0.75f, 1.f, 0.9f),
              [](float x, float y) { return std::fabs(Sdf::RoundedBox(x, y, 64, 64, 60, 60, 15)) - 1.5f; });
    return img;
}

Bitmap Button() {
    Bitmap img(128, 64);
    // The vertical gradient is built from one paint per row, each with its own colour, from (0.98,
    // 0.62, 0.1) at the top to (0.88, 0.42, 0.1) at the bottom.
    for (int y = 0; y < 64; ++y) {
        const float t = static_cast<float>(y) / 63.f;
        const V4 c(0.98f - 0.1f * t, 0.62f - 0.2f * t, 0.1f, 1.f);
        img.Paint(c, [y](float x, float yy) {
            // A positive distance counts as outside, so each pass colours only its own row of the
            // rounded box.
            if (static_cast<int>(yy) != y) return 1.f;
            return Sdf::RoundedBox(x, yy, 64, 32, 63, 31, 16);
        });
    }
    img.Paint(V4(1.f, 1.f, 1.f, 0.8f),
              [](float x, float y) { return std::fabs(Sdf::RoundedBox(x, y, 64, 32, 61, 29, 14)) - 1.f; });
    return img;
}

// Several names share a picture, such as "play", "next" and "right". An unknown name matches no
// branch and gives the bitmap with nothing painted on it.
Bitmap Icon(const std::string& name) {
    Bitmap img(64, 64);
    auto paint = [&](auto&& f) { img.Paint(kWhite, f); };
    // The inner function copies the points, because the parameter p is gone once poly returns.
    auto poly = [](std::vector<Vector2> p) { return [p](float x, float y) { return Sdf::Polygon(x, y, p); }; };
    if (name == "coin") {
        img.Paint(Rgb255(250, 200, 40), [](float x, float y) { return Sdf::Circle(x, y, 32, 32, 28); });
        img.Paint(Rgb255(200, 140, 20),
                  [](float x, float y) { return std::fabs(Sdf::Circle(x, y, 32, 32, 21)) - 2.f; });
    } else if (name == "star" || name == "trophy") {
        std::vector<Vector2> p;
        for (int i = 0; i < 10; ++i) {
            // Starts a quarter turn back so that the first point is the upper tip: y grows
            // downwards, and i = 0 gives (32, 4). Odd points take the short radius and form the
            // notches.
            const float a = static_cast<float>(i) / 10.f * 2.f * Mathf::PI - Mathf::PI / 2.f;
            const float r = i % 2 ? 12.f : 29.f;
            p.push_back({32.f + std::cos(a) * r, 33.f + std::sin(a) * r});
        }
        img.Paint(name == "star" ? Rgb255(255, 215, 60) : Rgb255(240, 180, 40), poly(p));
    } else if (name == "settings") {
        paint([](float x, float y) {
            const float a = std::atan2(y - 32.f, x - 32.f);
            // The cosine of eight times the angle peaks eight times in a turn, which gives eight
            // teeth of radius 28 between gaps of radius 22. The max with the negated circle then
            // cuts out the hub's hole.
            const float teeth = std::cos(a * 8.f) > 0.3f ? 28.f : 22.f;
            return std::max(Sdf::Circle(x, y, 32, 32, teeth), -Sdf::Circle(x, y, 32, 32, 9));
        });
    } else if (name == "sound" || name == "vibration") {
        if (name == "sound") {
            paint(poly({{10, 24}, {22, 24}, {36, 10}, {36, 54}, {22, 40}, {10, 40}}));
            // Only the part of the ring from x = 40 on is kept, an arc to the right of the
            // speaker.
            paint([](float x, float y) { return x < 40.f ? 1.f : std::fabs(Sdf::Circle(x, y, 34, 32, 18)) - 2.5f; });
        } else {
            paint([](float x, float y) { return std::fabs(Sdf::RoundedBox(x, y, 32, 32, 12, 22, 4)) - 3.f; });
            for (float dx : {-22.f, 22.f})
                paint([dx](float x, float y) { return Sdf::Segment(x, y, 32 + dx, 20, 32 + dx, 44, 2.5f); });
        }
    } else if (name == "music") {
        paint([](float x, float y) { return Sdf::Circle(x, y, 22, 48, 9); });
        paint([](float x, float y) { return Sdf::Segment(x, y, 30, 48, 30, 10, 2.5f); });
        paint([](float x, float y) { return Sdf::Segment(x, y, 30, 11, 46, 18, 3.5f); });
    } else if (name == "pause") {
        paint([](float x, float y) { return Sdf::RoundedBox(x, y, 22, 32, 6, 22, 2); });
        paint([](float x, float y) { return Sdf::RoundedBox(x, y, 42, 32, 6, 22, 2); });
    } else if (name == "play" || name == "next" || name == "right") {
        paint(poly({{18, 10}, {52, 32}, {18, 54}}));
    } else if (name == "back" || name == "left") {
        paint(poly({{46, 10}, {12, 32}, {46, 54}}));
    } else if (name == "home") {
        paint(poly({{32, 8}, {58, 32}, {50, 32}, {50, 56}, {14, 56}, {14, 32}, {6, 32}}));
    } else if (name == "restart") {
        // The upper right quarter of the ring is left out. The triangle painted next sits on the
        // ring's open end at (32, 12) as the arrow's head.
        paint([](float x, float y) {
            return (x > 32.f && y < 32.f) ? 1.f : std::fabs(Sdf::Circle(x, y, 32, 32, 20)) - 4.f;
        });
        paint(poly({{32, 4}, {46, 12}, {32, 22}}));
    } else if (name == "close") {
        paint([](float x, float y) { return Sdf::Segment(x, y, 14, 14, 50, 50, 5.f); });
        paint([](float x, float y) { return Sdf::Segment(x, y, 50, 14, 14, 50, 5.f); });
    } else if (name == "check") {
        paint([](float x, float y) {
            // The min of two distances is the union of the shapes, so both strokes are painted as
            // one with a joint at (26, 48).
            return std::min(Sdf::Segment(x, y, 12, 34, 26, 48, 5.f), Sdf::Segment(x, y, 26, 48, 52, 16, 5.f));
        });
    } else if (name == "lock") {
        img.Paint(Rgb255(250, 200, 60), [](float x, float y) { return Sdf::RoundedBox(x, y, 32, 42, 20, 16, 4); });
        // The shackle is cut off below y = 30, while the body starts at 26, so the two overlap and
        // no gap shows. The keyhole comes last, over the body.
        img.Paint(Rgb255(220, 220, 230),
                  [](float x, float y) { return y > 30.f ? 1.f : std::fabs(Sdf::Circle(x, y, 32, 28, 13)) - 3.5f; });
        img.Paint(Rgb255(90, 60, 20), [](float x, float y) { return Sdf::Circle(x, y, 32, 40, 4); });
        img.Paint(Rgb255(90, 60, 20), [](float x, float y) { return Sdf::Segment(x, y, 32, 40, 32, 50, 2.f); });
    } else if (name == "video") {
        paint([](float x, float y) { return Sdf::RoundedBox(x, y, 26, 32, 18, 14, 3); });
        paint(poly({{44, 32}, {60, 20}, {60, 44}}));
    } else if (name == "gift") {
        img.Paint(Rgb255(230, 60, 70), [](float x, float y) { return Sdf::RoundedBox(x, y, 32, 40, 22, 16, 2); });
        img.Paint(Rgb255(230, 60, 70), [](float x, float y) { return Sdf::RoundedBox(x, y, 32, 20, 25, 5, 2); });
        // Painted last so that the ribbon runs over both the lid and the box.
        img.Paint(Rgb255(255, 220, 80), [](float x, float y) { return Sdf::RoundedBox(x, y, 32, 36, 4, 22, 0); });
    }
    return img;
}

// The countdown pictures: a badge with "3", "2", "1" or "GO" drawn in strokes.
Bitmap CountdownBadge(const std::string& what) {
    Bitmap img(128, 128);
    const bool go = what == "GO";
    img.Paint(go ? Rgb255(40, 190, 70) : Rgb255(250, 150, 30),
              [](float x, float y) { return Sdf::Circle(x, y, 64, 64, 60); });
    img.Paint(V4(1.f, 1.f, 1.f, 0.9f),
              [](float x, float y) { return std::fabs(Sdf::Circle(x, y, 64, 64, 55)) - 2.5f; });
    using Stroke = std::vector<Vector2>;
    // Each stroke is a line through its points in order. Text other than "1", "2", "3" and "GO"
    // leaves this empty, and the badge stays without a sign.
    std::vector<Stroke> strokes;
    if (what == "1") strokes = {{{52, 44}, {66, 32}, {66, 96}}, {{50, 96}, {82, 96}}};
    if (what == "2") strokes = {{{44, 46}, {50, 36}, {62, 31}, {76, 34}, {83, 44}, {81, 56}, {44, 96}, {86, 96}}};
    if (what == "3")
        strokes = {{{44, 40}, {54, 32}, {70, 31}, {81, 39}, {81, 52}, {70, 61}, {58, 62}},
                   {{70, 61}, {82, 70}, {83, 84}, {72, 95}, {54, 96}, {43, 88}}};
    const float half = 6.f;
    for (const Stroke& st : strokes)
        img.Paint(kWhite, [&st, half](float x, float y) {
            // Starts far outside, then takes the nearest of the stroke's segments, so a bent line
            // is painted as one shape with no seams at its corners. A stroke needs two points or
            // more to show at all.
            float d = 1e9f;
            for (size_t k = 1; k < st.size(); ++k)
                d = std::min(d, Sdf::Segment(x, y, st[k - 1].x, st[k - 1].y, st[k].x, st[k].y, half));
            return d;
        });
    if (go) {
        // "G": a ring open at the upper right with its bar; "O": a ring.
        img.Paint(kWhite, [](float x, float y) {
            const float ring = std::fabs(Sdf::Circle(x, y, 42, 64, 19)) - 5.f;
            // Inside this box the ring is replaced by a huge distance, which opens it. The bar's
            // top edge is at y = 62, exactly where the gap ends.
            const bool gap = x > 46 && y > 40 && y < 62;
            const float bar = Sdf::RoundedBox(x, y, 52, 66, 10, 4, 1);
            return std::min(gap ? 1e9f : ring, bar);
        });
        img.Paint(kWhite, [](float x, float y) { return std::fabs(Sdf::Circle(x, y, 88, 64, 19)) - 5.f; });
    }
    return img;
}

// Draws by language code on 96 by 64 pixels. A code without a branch returns the bitmap with
// nothing painted on it.
Bitmap Flag(const std::string& code) {
    const int w = 96, h = 64;
    Bitmap img(w, h);
    // Each band's size is the difference of two rounded borders, so neighbours meet exactly and
    // the last one reaches the edge. Three bands over a height of 64 start at 0, 21 and 42 and are
    // 21, 21 and 22 high.
    auto band = [&](int i, int n, const V4& c, bool vertical) {
        if (vertical)
            img.FillRect(w * i / n, 0, w * (i + 1) / n - w * i / n, h, c);
        else
            img.FillRect(0, h * i / n, w, h * (i + 1) / n - h * i / n, c);
    };
    auto star = [&](float cx, float cy, float r, const V4& c) {
        std::vector<Vector2> p;
        for (int i = 0; i < 10; ++i) {
            const float a = static_cast<float>(i) / 10.f * 2.f * Mathf::PI - Mathf::PI / 2.f;
            // Inner points lie at 0.4 of the radius, so a star keeps its proportions at any size.
            const float rr = i % 2 ? r * 0.4f : r;
            p.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
        }
        img.Paint(c, [p](float x, float y) { return Sdf::Polygon(x, y, p); });
    };
    if (code == "en") {
        img.FillRect(0, 0, w, h, Rgb255(1, 33, 105));
        // White goes first with a half width of 6, then red with 2.5 over its middle, which leaves
        // a white border on both sides of each diagonal.
        for (const V4& c : {kWhite, Rgb255(200, 16, 46)}) {
            const float hw = c == kWhite ? 6.f : 2.5f;
            img.Paint(c, [=](float x, float y) { return Sdf::Segment(x, y, 0, 0, 96, 64, hw); });
            img.Paint(c, [=](float x, float y) { return Sdf::Segment(x, y, 96, 0, 0, 64, hw); });
        }
        // The upright cross must follow the diagonals, as it covers their crossing. The red bars,
        // 12 wide, lie centred on the white ones, 20 wide, so 4 pixels of white remain on each
        // side.
        img.FillRect(38, 0, 20, h, kWhite);
        img.FillRect(0, 22, w, 20, kWhite);
        img.FillRect(42, 0, 12, h, Rgb255(200, 16, 46));
        img.FillRect(0, 26, w, 12, Rgb255(200, 16, 46));
    } else if (code == "zh") {
        img.FillRect(0, 0, w, h, Rgb255(222, 41, 16));
        star(16, 16, 10, Rgb255(255, 222, 0));
        star(32, 6, 3.5f, Rgb255(255, 222, 0));
        star(38, 13, 3.5f, Rgb255(255, 222, 0));
        star(38, 22, 3.5f, Rgb255(255, 222, 0));
        star(32, 29, 3.5f, Rgb255(255, 222, 0));
    } else if (code == "de") {
        band(0, 3, Rgb255(0, 0, 0), false);
        band(1, 3, Rgb255(221, 0, 0), false);
        band(2, 3, Rgb255(255, 206, 0), false);
    } else if (code == "es") {
        img.FillRect(0, 0, w, h, Rgb255(170, 21, 27));
        // The middle stripe takes half of the height, with a quarter left above and below.
        img.FillRect(0, 16, w, 32, Rgb255(241, 191, 0));
    } else if (code == "fr") {
        band(0, 3, Rgb255(0, 85, 164), true);
        band(1, 3, kWhite, true);
        band(2, 3, Rgb255(239, 65, 53), true);
    } else if (code == "hi") {
        band(0, 3, Rgb255(255, 153, 51), false);
        band(1, 3, kWhite, false);
        band(2, 3, Rgb255(19, 136, 8), false);
        img.Paint(Rgb255(0, 0, 128), [](float x, float y) { return std::fabs(Sdf::Circle(x, y, 48, 32, 8)) - 1.2f; });
        // Twelve spokes, 30 degrees apart, run from the centre to the middle of the ring's line at
        // radius 8.
        for (int i = 0; i < 12; ++i) {
            const float a = static_cast<float>(i) / 12.f * 2.f * Mathf::PI;
            img.Paint(Rgb255(0, 0, 128), [a](float x, float y) {
                return Sdf::Segment(x, y, 48, 32, 48 + std::cos(a) * 8.f, 32 + std::sin(a) * 8.f, 0.5f);
            });
        }
    } else if (code == "ja") {
        img.FillRect(0, 0, w, h, kWhite);
        img.Paint(Rgb255(188, 0, 45), [](float x, float y) { return Sdf::Circle(x, y, 48, 32, 19); });
    } else if (code == "pt") {
        img.FillRect(0, 0, w, h, Rgb255(255, 0, 0));
        img.FillRect(0, 0, 38, h, Rgb255(0, 102, 0));
        // The emblem is centred on x = 38, the border of the two fields, so it must be painted
        // after both.
        img.Paint(Rgb255(255, 255, 0), [](float x, float y) { return std::fabs(Sdf::Circle(x, y, 38, 32, 14)) - 2.f; });
        img.Paint(kWhite, [](float x, float y) { return Sdf::RoundedBox(x, y, 38, 32, 7, 9, 3); });
        img.Paint(Rgb255(200, 0, 0),
                  [](float x, float y) { return std::fabs(Sdf::RoundedBox(x, y, 38, 32, 7, 9, 3)) - 1.f; });
    }
    return img;
}

Bitmap SteeringWheel() {
    Bitmap img(256, 256);
    const V4 dark(0.12f, 0.12f, 0.14f, 0.92f), grip(0.85f, 0.85f, 0.9f, 0.95f);
    img.Paint(dark, [](float x, float y) { return std::fabs(Sdf::Circle(x, y, 128, 128, 108)) - 16.f; });
    img.Paint(grip, [](float x, float y) { return std::fabs(Sdf::Circle(x, y, 128, 128, 108)) - 4.f; });
    // The spokes end 105 to 108 pixels from the centre, within the rim's band of 92 to 124, so
    // they join it. Painted after the light grip line, they cover it where they meet.
    for (const Vector2 end : {Vector2(24, 140), Vector2(232, 140), Vector2(128, 236)})
        img.Paint(dark, [end](float x, float y) { return Sdf::Segment(x, y, 128, 128, end.x, end.y, 14.f); });
    // The hub hides the place where the three spokes come together.
    img.Paint(dark, [](float x, float y) { return Sdf::Circle(x, y, 128, 128, 34); });
    // The red mark spans y = 10 to 34, inside the rim's band at the top, and shows which way is up
    // when the wheel is turned.
    img.Paint(Rgb255(230, 60, 50), [](float x, float y) { return Sdf::RoundedBox(x, y, 128, 22, 8, 12, 3); });
    return img;
}

Bitmap Pedal(bool gas) {
    Bitmap img(96, 160);
    const V4 body = gas ? Rgb255(60, 190, 80, 235) : Rgb255(210, 60, 55, 235);
    img.Paint(Rgb255(30, 30, 34, 235), [](float x, float y) { return Sdf::RoundedBox(x, y, 48, 80, 46, 78, 14); });
    // The coloured face is 8 pixels smaller on every side than the dark plate beneath, which stays
    // visible as a frame.
    img.Paint(body, [](float x, float y) { return Sdf::RoundedBox(x, y, 48, 80, 38, 70, 10); });
    for (int i = 0; i < 5; ++i) {
        // The grooves lie at 30, 55, 80, 105 and 130, evenly about the pedal's middle at y = 80.
        const float y0 = 30.f + 25.f * static_cast<float>(i);
        img.Paint(V4(0.f, 0.f, 0.f, 0.35f), [y0](float x, float y) { return Sdf::RoundedBox(x, y, 48, y0, 28, 3, 2); });
    }
    return img;
}

// Makes one of two layers of equal size and centre: the dial with its rim and flame, or the ring
// that shows the charge.
Bitmap NitroGauge(bool fill) {
    Bitmap img(128, 128);
    if (!fill) {
        img.Paint(V4(0.05f, 0.05f, 0.1f, 0.85f), [](float x, float y) { return Sdf::Circle(x, y, 64, 64, 62); });
        img.Paint(V4(0.3f, 0.8f, 1.f, 1.f),
                  [](float x, float y) { return std::fabs(Sdf::Circle(x, y, 64, 64, 58)) - 2.f; });
        // Flame mark in the middle.
        img.Paint(V4(0.4f, 0.85f, 1.f, 1.f), [](float x, float y) {
            return Sdf::Polygon(x, y, {{64, 30}, {80, 64}, {72, 92}, {64, 80}, {56, 92}, {48, 64}});
        });
    } else {
        // The ring covers radii 43 to 57. The flame's points stay within 34 of the centre, so the
        // ring laid over the dial leaves it clear.
        img.Paint(V4(0.2f, 0.9f, 1.f, 1.f),
                  [](float x, float y) { return std::fabs(Sdf::Circle(x, y, 64, 64, 50)) - 7.f; });
    }
    return img;
}

Bitmap Particle() {
    Bitmap img(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // 15.5 is the middle of pixels 0 to 31, so the dot is symmetric. In the corners the
            // distance exceeds 1, hence the clamp below.
            const float d = std::hypot(static_cast<float>(x) - 15.5f, static_cast<float>(y) - 15.5f) / 16.f;
            const float a = std::clamp(1.f - d, 0.f, 1.f);
            // Squaring makes the edge fade softly: halfway out the alpha is 63, not 127, and on
            // the outermost pixels it rounds down to 0, so the square's border never shows. The
            // colour stays white throughout and only the alpha falls.
            img.Set(x, y, {255, 255, 255, static_cast<uint8_t>(a * a * 255.f)});
        }
    return img;
}

Bitmap CrateWood() {
    Bitmap img(64, 64, Rgba{176, 122, 64, 255});
    // The fixed seed gives the same grain on every run.
    Rng r{0xC8A7Eu};
    for (int y = 0; y < 64; ++y) {
        // One draw per row, outside the x loop, keeps the shade constant along a row, so the grain
        // runs horizontally. The factor stays between 0.8 and 1, so the casts back to bytes cannot
        // overflow; a red of 176 becomes 140 at the darkest.
        const float grain = 0.9f + 0.1f * std::sin(static_cast<float>(y) * 0.9f + r.Range(0.f, 0.4f));
        for (int x = 0; x < 64; ++x) {
            Rgba c = img.At(x, y);
            c.r = static_cast<uint8_t>(c.r * grain);
            c.g = static_cast<uint8_t>(c.g * grain);
            c.b = static_cast<uint8_t>(c.b * grain);
            img.Set(x, y, c);
        }
    }
    // The frame and the diagonal brace come after the grain, so they stay one flat colour.
    const V4 dark = Rgb255(110, 70, 30);
    img.FillRect(0, 0, 64, 6, dark);
    img.FillRect(0, 58, 64, 6, dark);
    img.FillRect(0, 0, 6, 64, dark);
    img.FillRect(58, 0, 6, 64, dark);
    img.Paint(dark, [](float x, float y) { return Sdf::Segment(x, y, 6, 6, 58, 58, 3.f); });
    return img;
}

Bitmap Checker() {
    Bitmap img(128, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 128; ++x) {
            // Squares of 8 pixels, white where column plus row is even: (8, 0) is dark and (8, 8)
            // white. With 16 columns and 2 rows, both even, the pattern continues without a break
            // when the picture repeats.
            const bool white = ((x / 8) + (y / 8)) % 2 == 0;
            img.Set(x, y, white ? Rgba{245, 245, 245, 255} : Rgba{20, 20, 20, 255});
        }
    return img;
}

}  // namespace engine::content_parts
