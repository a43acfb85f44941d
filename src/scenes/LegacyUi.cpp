/*
 * Builds the pieces of a canvas: bare rectangles, images, labels and buttons. The larger helpers
 * are made from the smaller ones, a button being a node with a picture, a Button component and an
 * optional label. Each returns the object or component it made, so the caller can adjust it
 * further.
 */
#include "scenes/LegacyUi.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace scenes::legacy_ui {

using namespace engine;

GameObject* Node(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* g = World::Get().CreateObject(name, parent);
    RectTransform::Of(g)->Place(anchor, pos, size);
    return g;
}

GameObject* Group(const std::string& name, GameObject* parent) {
    GameObject* g = World::Get().CreateObject(name, parent);
    RectTransform::Of(g)->Stretch();
    return g;
}

Image* Picture(GameObject* g, const std::string& sprite, Color c, bool catches) {
    auto* img = g->AddComponent<Image>();
    img->sprite = sprite;
    img->color = c;
    // These three sprites stretch to whatever size the rectangle has; all others keep their
    // proportions.
    img->preserveAspect = sprite != "panel" && sprite != "white" && sprite != "button";
    img->raycastTarget = catches;
    return img;
}

Text* Label(const std::string& name, GameObject* parent, const std::string& text, Vector2 anchor, Vector2 pos,
            Vector2 size, float font, Color c, TextAnchor align) {
    GameObject* g = Node(name, parent, anchor, pos, size);
    auto* t = g->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = font;
    t->color = c;
    t->alignment = align;
    // Text takes no clicks, so a press on a caption reaches the button's picture behind it.
    t->raycastTarget = false;
    return t;
}

Button* Btn(const std::string& name, GameObject* parent, const std::string& caption, Vector2 anchor, Vector2 pos,
            Vector2 size, const std::string& sprite, Color tint) {
    GameObject* g = Node(name, parent, anchor, pos, size);
    Picture(g, sprite, tint, true);
    auto* b = g->AddComponent<Button>();
    // The font is 42% of the button's height, at most 30: a height of 50 gives 21, and 80 gives
    // 30.
    if (!caption.empty())
        Label("Label", g, caption, kMid, {0.f, 0.f}, size - Vector2{10.f, 6.f}, std::min(size.y * 0.42f, 30.f));
    return b;
}

}  // namespace scenes::legacy_ui
