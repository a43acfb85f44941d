#pragma once
// Small helpers that lay out the menu's widgets: panels, translated labels,
// buttons and icons, in canvas units of the 1280 x 720 reference screen.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace scenes::menu_ui {

// The menu's strings in the eight languages, read from assets/menu/translations.json.
class Strings {
public:
    bool Load();
    // The label's text in language 0..7 ("{n}" replaced by `n` when given); the id itself when unknown.
    std::string Get(const std::string& id, int language, int n = -1) const;
    bool Has(const std::string& id) const;

private:
    std::shared_ptr<const nlohmann::json> data_;  // shared by every menu part loaded from the same text
};

struct Style {
    static constexpr engine::Color kPanel{0.05f, 0.11f, 0.22f, 0.86f};
    static constexpr engine::Color kDim{0.f, 0.f, 0.f, 0.72f};
    static constexpr engine::Color kButton{1.f, 1.f, 1.f, 1.f};  // the button sprite as drawn
    static constexpr engine::Color kAccent{0.98f, 0.72f, 0.12f, 1.f};
    static constexpr engine::Color kText{1.f, 1.f, 1.f, 1.f};
};

class Builder {
public:
    explicit Builder(const Strings& strings) : strings_(strings) {}

    // A rectangle placed at an anchor (centre of the parent by default).
    engine::GameObject* Node(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size);
    // A panel filling its parent; `modal` panels catch every click behind them.
    engine::GameObject* Panel(const std::string& name, engine::GameObject* parent, engine::Color color, bool modal);
    // A solid box with a background inside a panel.
    engine::GameObject* Box(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                            engine::Vector2 size, engine::Color color = Style::kPanel);
    // A translated label (a LanguageLabel with all eight strings).
    engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& id,
                        engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size, float fontSize,
                        engine::Color color = Style::kText, int n = -1);
    // A label showing a value (cash, counters, prices).
    engine::Text* Value(const std::string& name, engine::GameObject* parent, const std::string& text,
                        engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size, float fontSize,
                        engine::Color color = Style::kText);
    // A button with a translated caption (none when labelId is empty).
    engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, const std::string& labelId,
                               engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                               const engine::Object* guard, std::function<void()> onClick,
                               const std::string& sprite = "button", engine::Color color = Style::kButton,
                               float fontSize = 26.f);
    engine::Image* Icon(const std::string& name, engine::GameObject* parent, const std::string& sprite,
                        engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                        engine::Color color = engine::Color::White());

    static constexpr engine::Vector2 kCenter{0.5f, 0.5f};
    static constexpr engine::Vector2 kTop{0.5f, 1.f};
    static constexpr engine::Vector2 kBottom{0.5f, 0.f};
    static constexpr engine::Vector2 kTopLeft{0.f, 1.f};
    static constexpr engine::Vector2 kTopRight{1.f, 1.f};
    static constexpr engine::Vector2 kBottomLeft{0.f, 0.f};
    static constexpr engine::Vector2 kBottomRight{1.f, 0.f};

private:
    const Strings& strings_;
};

}  // namespace scenes::menu_ui
