#pragma once
// A text label (UTF-8): font, size in canvas units, alignment inside its
// rectangle and colour. Texts are raycast targets by default like other
// graphics, so a label on a button passes its clicks to the button; set
// raycastTarget = false for a label that lies over other widgets.
//
// Measuring: the renderer installs a measurer that knows real glyph widths
// (SetMeasurer); until then widths are estimated from the character count
// (0.55 x fontSize per Latin character, 1 x fontSize per CJK character).
#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

// A dark edge that keeps a text readable over any background: a drop
// shadow below right, or an outline all round.
enum class TextEffect { None, Shadow, Outline };

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    // Width in canvas units of one line of text in a font at a size.
    using Measurer = std::function<float(std::string_view line, const std::string& font, float fontSize)>;

    Text() { color = Color(0.196f, 0.196f, 0.196f, 1.f); }

    const std::string& text() const { return text_; }
    // A copy goes into the room the text already has (a clock's changing
    // digits allocate nothing); a temporary is taken over.
    void SetText(const std::string& t) { text_ = t; }
    void SetText(std::string&& t) { text_ = std::move(t); }
    void SetText(const char* t) { text_ = t; }

    std::string font = "Noto Sans";
    float fontSize = 14.f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.f;
    TextEffect effect = TextEffect::None;
    Color effectColor{0.f, 0.f, 0.f, 0.75f};  // its alpha is multiplied by the text's
    float effectDistance = 2.f;               // canvas units

    // Width of the widest line and height of all lines, in canvas units.
    float preferredWidth() const;
    float preferredHeight() const;
    float MeasureLine(std::string_view line) const;

    static void SetMeasurer(Measurer measurer);  // empty: back to the estimate
    static float EstimateWidth(std::string_view line, float fontSize);

private:
    std::string text_;
};

}  // namespace engine
