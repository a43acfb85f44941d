/*
 * Plain value type for a colour, opaque white by default and usable in constant expressions.
 * Channels are stored as given, with no clamping.
 */
#pragma once
// An RGBA colour, each channel 0..1.
namespace engine {

struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color WithAlpha(float alpha) const { return Color(r, g, b, alpha); }
    // Compares the floats exactly, so colours reached by different arithmetic may differ.
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color Black() { return {0.f, 0.f, 0.f, 1.f}; }
    static constexpr Color Red() { return {1.f, 0.f, 0.f, 1.f}; }
    static constexpr Color Green() { return {0.f, 1.f, 0.f, 1.f}; }
    static constexpr Color Blue() { return {0.f, 0.f, 1.f, 1.f}; }
    static constexpr Color Yellow() { return {1.f, 0.92f, 0.016f, 1.f}; }
    // Black at zero alpha, so it is not equal to White().WithAlpha(0).
    static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.f}; }
};

}  // namespace engine
