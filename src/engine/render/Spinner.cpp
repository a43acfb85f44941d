/*
 * Draws twelve square dots in a ring, the brightest moving on by one dot twelve times a second, so
 * that a turn takes one second.
 */
#include "engine/render/Spinner.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/device/ActivityIndicator.h"
#include "engine/render/Draw2D.h"

namespace engine {

void DrawActivitySpinner(int width, int height) {
    if (!ActivityIndicator::spinning()) return;
    const bool small = ActivityIndicator::style() == static_cast<int>(ActivityIndicator::Style::Small);
    const bool inverse = ActivityIndicator::style() == static_cast<int>(ActivityIndicator::Style::InverseLarge);
    // On a 1920 x 1080 screen the large ring has a radius of 64.8 pixels and dots about 18 wide.
    const float radius = static_cast<float>(std::min(width, height)) * (small ? 0.03f : 0.06f);
    const float dot = radius * 0.28f;
    const float cx = static_cast<float>(width) * 0.5f, cy = static_cast<float>(height) * 0.5f;
    const int steps = 12;
    const int head = static_cast<int>(Time::realtimeSinceStartup() * 12.f) % steps;
    Draw2D::Begin(width, height);
    for (int i = 0; i < steps; ++i) {
        const float a = static_cast<float>(i) / steps * 2.f * 3.14159265f;
        // Adding `steps` keeps the remainder from going negative: head 2 and dot 5 give age 9 and
        // an alpha of about 0.36.
        const int age = (head - i + steps) % steps;
        const float alpha = 1.f - static_cast<float>(age) / steps * 0.85f;
        const float x = cx + std::sin(a) * radius, y = cy - std::cos(a) * radius;
        const Vector4 c = inverse ? Vector4(0.1f, 0.1f, 0.1f, alpha) : Vector4(1.f, 1.f, 1.f, alpha);
        Draw2D::Rect(x - dot * 0.5f, y - dot * 0.5f, dot, dot, c);
    }
    Draw2D::End();
}

}  // namespace engine
