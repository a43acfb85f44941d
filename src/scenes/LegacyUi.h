#pragma once
// Small layout helpers for the classic scenes' canvases, in canvas units of
// the 1280 x 720 reference screen.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace scenes::legacy_ui {

inline constexpr engine::Color kShade{0.02f, 0.06f, 0.14f, 0.82f};
inline constexpr engine::Color kGold{1.f, 0.82f, 0.2f, 1.f};
inline constexpr engine::Vector2 kMid{0.5f, 0.5f}, kTop{0.5f, 1.f}, kBottom{0.5f, 0.f}, kTopLeft{0.f, 1.f},
    kTopRight{1.f, 1.f}, kBottomLeft{0.f, 0.f}, kBottomRight{1.f, 0.f};

// A rectangle of a fixed size at an anchor of the parent.
engine::GameObject* Node(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                         engine::Vector2 pos, engine::Vector2 size);
// A rectangle filling its parent.
engine::GameObject* Group(const std::string& name, engine::GameObject* parent);
// An image; `catches` makes it take the clicks over it.
engine::Image* Picture(engine::GameObject* g, const std::string& sprite, engine::Color c = engine::Color::White(),
                       bool catches = false);
engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& text,
                    engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size, float font,
                    engine::Color c = engine::Color::White(),
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
// A button with a caption (an icon button when the caption is empty and the sprite is an icon).
engine::Button* Btn(const std::string& name, engine::GameObject* parent, const std::string& caption,
                    engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size,
                    const std::string& sprite = "button", engine::Color tint = engine::Color::White());

}  // namespace scenes::legacy_ui
