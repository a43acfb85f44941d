/*
 * Loads the menu's translated texts and builds the menu's widgets from them. Strings must be
 * loaded before its lookups give more than the bare ids, and Builder keeps only a reference to it,
 * so the Strings object has to outlive the Builder. The widget methods build on each other: Node
 * places a rectangle, Value puts a text on it, Label adds the translations, and MakeButton uses
 * Label for its caption. Objects are created in call order, which also decides what is drawn on
 * top.
 */
#include "scenes/MenuUi.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/LanguageLabel.h"

namespace scenes::menu_ui {

using namespace engine;

namespace {
const char* kStringsFile = "menu/translations.json";
}

// Tries the resource store first, then the plain file under the assets folder. A missing file
// leaves data_ as it was, while an invalid one replaces it with an empty object; Get still answers
// in both cases.
bool Strings::Load() {
    std::optional<std::string> text = Resources::LoadText(kStringsFile);
    if (!text) {
        std::ifstream in(std::string(TR_ASSETS_DIR) + "/" + kStringsFile, std::ios::binary);
        if (in) {
            std::ostringstream ss;
            ss << in.rdbuf();
            text = ss.str();
        }
    }
    if (!text) {
        Log::Error("menu: {} not found; labels show their ids", kStringsFile);
        return false;
    }
    // The menu and its services both load the strings: one parse serves both while the text is the same.
    static std::string lastText;
    static std::shared_ptr<const nlohmann::json> lastData;
    if (lastData && *text == lastText) {
        // Sharing one parse works because the data is const: no holder can change it for the
        // others.
        data_ = lastData;
        return true;
    }
    // The last argument turns parse exceptions off. Bad input comes back as a discarded value,
    // which the next check catches along with valid JSON that is not an object at the top.
    auto parsed = std::make_shared<const nlohmann::json>(nlohmann::json::parse(*text, nullptr, false));
    if (parsed->is_discarded() || !parsed->is_object()) {
        Log::Error("menu: {} is not a valid strings file", kStringsFile);
        data_ = std::make_shared<const nlohmann::json>(nlohmann::json::object());
        return false;
    }
    // The cache is filled only after the checks, so an invalid text is not remembered and the last
    // good one stays.
    lastText = std::move(*text);
    lastData = parsed;
    data_ = std::move(parsed);
    return true;
}

// An entry must be an array of exactly eight, or its id counts as unknown. The contains test has
// to come first, because operator[] on a const json object needs an existing key.
bool Strings::Has(const std::string& id) const {
    return data_ && data_->contains(id) && (*data_)[id].is_array() && (*data_)[id].size() == 8;
}

std::string Strings::Get(const std::string& id, int language, int n) const {
    std::string s = id;
    if (Has(id) && language >= 0 && language < 8 && (*data_)[id][static_cast<size_t>(language)].is_string())
        s = (*data_)[id][static_cast<size_t>(language)].get<std::string>();
    // Only the first marker is replaced: "Level {n}" with n = 3 gives "Level 3". A negative n
    // leaves the marker in the text.
    if (n >= 0)
        if (const size_t at = s.find("{n}"); at != std::string::npos) s.replace(at, 3, std::to_string(n));
    return s;
}

GameObject* Builder::Node(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* g = World::Get().CreateObject(name, parent);
    RectTransform::Of(g)->Place(anchor, position, size);
    return g;
}

GameObject* Builder::Panel(const std::string& name, GameObject* parent, Color color, bool modal) {
    GameObject* g = World::Get().CreateObject(name, parent);
    RectTransform::Of(g)->Stretch();
    auto* image = g->AddComponent<Image>();
    image->sprite = "white";
    image->color = color;
    image->raycastTarget = modal;
    return g;
}

// The colour tints only the lower layer; the face above it stays white. The face is created before
// the caller adds any contents, so they are drawn over it.
GameObject* Builder::Box(const std::string& name, GameObject* parent, Vector2 position, Vector2 size, Color color) {
    GameObject* g = Node(name, parent, kCenter, position, size);
    auto* image = g->AddComponent<Image>();
    image->sprite = "panel";
    image->color = color;
    image->raycastTarget = false;
    // The panel sprite is see-through; a second layer under the contents makes the box solid.
    GameObject* face = World::Get().CreateObject("Face", g);
    RectTransform::Of(face)->Stretch();
    auto* faceImage = face->AddComponent<Image>();
    faceImage->sprite = "panel";
    faceImage->color = Color::White();
    faceImage->raycastTarget = false;
    return g;
}

Text* Builder::Value(const std::string& name, GameObject* parent, const std::string& text, Vector2 anchor,
                     Vector2 position, Vector2 size, float fontSize, Color color) {
    GameObject* g = Node(name, parent, anchor, position, size);
    auto* t = g->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

// The text starts in language 0. The number is already put into all eight strings, so showing
// another number later needs a new SetTexts call.
Text* Builder::Label(const std::string& name, GameObject* parent, const std::string& id, Vector2 anchor,
                     Vector2 position, Vector2 size, float fontSize, Color color, int n) {
    Text* t = Value(name, parent, strings_.Get(id, 0, n), anchor, position, size, fontSize, color);
    auto* label = t->gameObject()->AddComponent<game::LanguageLabel>();
    std::string texts[8];
    for (int i = 0; i < 8; ++i) texts[i] = strings_.Get(id, i, n);
    label->SetTexts(texts);
    return t;
}

Button* Builder::MakeButton(const std::string& name, GameObject* parent, const std::string& labelId, Vector2 anchor,
                            Vector2 position, Vector2 size, const Object* guard, std::function<void()> onClick,
                            const std::string& sprite, Color color, float fontSize) {
    GameObject* g = Node(name, parent, anchor, position, size);
    auto* image = g->AddComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    auto* button = g->AddComponent<Button>();
    if (onClick) button->AddListener(guard, std::move(onClick));
    // The caption is inset from the button's edges: a 200 x 60 button gets a 188 x 54 label.
    if (!labelId.empty()) Label("Label", g, labelId, kCenter, {0.f, 0.f}, size - Vector2{12.f, 6.f}, fontSize);
    return button;
}

Image* Builder::Icon(const std::string& name, GameObject* parent, const std::string& sprite, Vector2 anchor,
                     Vector2 position, Vector2 size, Color color) {
    GameObject* g = Node(name, parent, anchor, position, size);
    auto* image = g->AddComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

}  // namespace scenes::menu_ui
