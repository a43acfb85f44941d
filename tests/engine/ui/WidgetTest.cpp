// Widget behaviour: slider, scrollbar, input field, filled image, text measuring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPointer.h"

namespace {

using namespace engine;
using ui_test::UiFixture;

// Drives the widgets by feeding touches, text and keys to the input system and checking values,
// callbacks and layout afterwards. Tests that need a scene build a small canvas through the shared
// harness, and fed input takes effect when the harness steps, so each feed is followed by a step
// before anything is checked. The input field tests add their own fixture with a caret, a
// placeholder and a second box to click. Scrollbar, filled image and text are tried as bare
// objects with no scene at all.
TEST_F(UiFixture, SliderFollowsThePointerWithinItsRange) {
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    std::vector<float> heard;
    h.Build([&] {
        GameObject* s = MakeBox("Volume", MakeCanvas("Canvas"), {100, 100}, {400, 40});
        slider = s->AddComponent<Slider>();
        slider->SetRange(10.f, 20.f);
        fill = RectTransform::Of(h.Create("Fill", s));
        slider->fillRect = fill;
        slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    });
    EXPECT_FLOAT_EQ(slider->value(), 10.f);  // clamped into the range
    // Drops whatever was reported during the build, so the list compared at the end holds just the
    // changes made below.
    heard.clear();

    // The box starts at x = 100 and is 400 wide, so x = 400 gives (400 - 100) / 400 = 0.75, and 10
    // + 0.75 * 10 = 17.5.
    UiPointer::ClickAt(400, 120);  // three quarters along
    EXPECT_FLOAT_EQ(slider->value(), 17.5f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.75f);

    // Dragging moves it at once (no threshold) and past the end it holds at the maximum.
    Input::FeedTouchDown(0, {200, 120});
    h.Step();
    Input::FeedTouchMove(0, {203, 120});
    h.Step();
    // The press at 200 gives 0.25 and so 12.5; moving 3 pixels to 203 gives 103 / 400 = 0.2575 and
    // so 12.575. A drag threshold would have left it at 12.5.
    EXPECT_NEAR(slider->value(), 12.575f, 1e-4f);
    Input::FeedTouchMove(0, {900, 120});
    h.Step();
    Input::FeedTouchUp(0, {900, 120});
    h.Step();
    EXPECT_FLOAT_EQ(slider->value(), 20.f);

    // Turning whole numbers on at 20 changes nothing and so must not report; setting 13.4 then
    // rounds to 13 and reports the rounded value.
    slider->SetWholeNumbers(true);
    slider->SetValue(13.4f);
    EXPECT_FLOAT_EQ(slider->value(), 13.f);
    // The silent setter must leave the list alone, so its last entry is still 13 and not 15.
    slider->SetValueWithoutNotify(15.f);
    EXPECT_FLOAT_EQ(heard.back(), 13.f);
    // Listing the full sequence also proves that nothing is reported twice: the release at 900
    // adds no entry, as the value already stood at 20.
    EXPECT_EQ(heard, (std::vector<float>{17.5f, 12.5f, 12.575f, 20.f, 13.f}));
}

TEST(Scrollbar, SizeAndValueAreClamped) {
    Scrollbar bar;
    struct Case {
        float in, out;
    };
    // One value below the range, one inside and one just above, run through both setters because
    // size and value are clamped separately.
    for (const Case c : {Case{-0.5f, 0.f}, Case{0.3f, 0.3f}, Case{1.01f, 1.f}}) {
        bar.SetSize(c.in);
        EXPECT_FLOAT_EQ(bar.size(), c.out);
        bar.SetValue(c.in);
        EXPECT_FLOAT_EQ(bar.value(), c.out);
    }
    // A loading bar adds 0.01 a tick and reaches exactly 1.
    bar.SetSize(0.f);
    // 120 ticks of 0.01 would sum to 1.2, so the last ones push against the clamp. That is why an
    // exact comparison holds here, although adding 0.01 in floats need not land on 1 by itself.
    for (int i = 0; i < 120; ++i) bar.SetSize(bar.size() + 0.01f);
    EXPECT_EQ(bar.size(), 1.f);
}

TEST(Image, FillAmountIsClamped) {
    Image img;
    EXPECT_FLOAT_EQ(img.fillAmount(), 1.f);
    img.SetFillAmount(-0.2f);
    EXPECT_FLOAT_EQ(img.fillAmount(), 0.f);
    img.SetFillAmount(0.4f);
    EXPECT_FLOAT_EQ(img.fillAmount(), 0.4f);
    // 0.4 + 5 = 5.4, which must come back as 1.
    img.SetFillAmount(img.fillAmount() + 5.f);
    EXPECT_FLOAT_EQ(img.fillAmount(), 1.f);
}

// Builds a focused-edit scenario once for the tests below: a limited input field with its text,
// caret and placeholder, and a separate box that can take the focus away. Finished edits are
// collected in ended.
class InputFieldTest : public UiFixture {
protected:
    void SetUp() override {
        h.Build([&] {
            GameObject* canvas = MakeCanvas("Canvas");
            GameObject* f = MakeBox("Name", canvas, {100, 100}, {300, 50});
            field = f->AddComponent<InputField>();
            field->SetCharacterLimit(8);
            GameObject* shown = h.Create("Text", f);
            // The text fills the 300-unit field, so the caret, anchored at the middle of the text,
            // has its x measured from -150 at the left edge to 150 at the right.
            RectTransform::Of(shown)->Stretch();
            field->textComponent = shown->AddComponent<Text>();
            caret = h.Create("Caret", shown);
            RectTransform::Of(caret)->Place({0.5f, 0.5f}, {0.f, 0.f}, {2.f, 30.f});
            caret->SetActive(false);
            field->caret = caret->GetComponent<RectTransform>();
            placeholder = h.Create("Placeholder", f);
            field->placeholder = placeholder;
            field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
            // Spans x from 600 to 700, clear of the field's 100 to 400, so a click on it cannot
            // land on the field.
            MakeBox("Elsewhere", canvas, {600, 100}, {100, 100});
        });
    }
    void Type(const std::string& text) {
        Input::FeedText(text);
        h.Step();
    }
    // Press and release get a step each, so repeated calls with the same key count as separate
    // presses. The parameter is written engine::Key because plain Key names this function inside
    // the class; in Key::Backspace the lookup before :: skips functions and finds the type.
    void Key(engine::Key k) {
        Input::FeedKey(k, true);
        h.Step();
        Input::FeedKey(k, false);
        h.Step();
    }
    InputField* field = nullptr;
    GameObject* caret = nullptr;
    GameObject* placeholder = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndStopsAtTheLimit) {
    // Nothing has been clicked yet, so the field must not take this text.
    Type("ignored");
    EXPECT_EQ(field->text(), "");
    ASSERT_TRUE(UiPointer::ClickObject(field->gameObject()).ok);
    EXPECT_TRUE(field->isFocused());
    Type("Zoë ");
    Type("Marinière");  // 4 + 9 characters, limit 8
    EXPECT_EQ(field->text(), "Zoë Mari");
    EXPECT_EQ(field->textComponent->text(), "Zoë Mari");
    EXPECT_FALSE(placeholder->activeSelf());
    // The field holds 8 characters but 9 bytes, as ë takes two in UTF-8. Six presses leave 2
    // characters; removing bytes would have left 3, with half of ë at the end.
    for (int i = 0; i < 6; ++i) Key(Key::Backspace);
    EXPECT_EQ(field->text(), "Zo");  // whole characters go, not bytes
    Key(Key::KeypadEnter);
    EXPECT_FALSE(field->isFocused());
    // Leaving the field by the enter key reports the final text once, not each change on the way.
    EXPECT_EQ(ended, (std::vector<std::string>{"Zo"}));
    Type("more");
    EXPECT_EQ(field->text(), "Zo");
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEdit) {
    UiPointer::ClickObject(field->gameObject());
    Type("Ana");
    UiPointer::ClickObject(GameObject::Find("Canvas/Elsewhere"));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Ana"}));
    field->SetText("");
    EXPECT_TRUE(placeholder->activeSelf());
    // The limit of 8 also holds for text set from code, without focus.
    field->SetText("a very long name");
    EXPECT_EQ(field->text(), "a very l");
}

// The caret shows only while the field has the focus, blinks, and stands
// just after the last character (its centre 1 unit past it, half its width).
TEST_F(InputFieldTest, CaretBlinksAfterTheLastCharacterWhileFocused) {
    h.Step();
    EXPECT_FALSE(caret->activeSelf());
    ASSERT_TRUE(UiPointer::ClickObject(field->gameObject()).ok);
    h.Step();
    ASSERT_TRUE(caret->activeSelf());
    auto caretX = [&] { return caret->GetComponent<RectTransform>()->anchoredPosition.x; };
    // The caret's x counts from the middle of the box, so an empty text ends at -150 and the caret
    // is expected 2 units to its right.
    EXPECT_FLOAT_EQ(caretX(), -150.f + 2.f);  // empty: at the left edge of the 300-unit text box
    Type("Ana");
    const float typed = field->textComponent->preferredWidth();
    ASSERT_GT(typed, 0.f);
    EXPECT_FLOAT_EQ(caretX(), -150.f + typed + 2.f);
    // Hidden for the second half of each blink, back for the next.
    h.StepSeconds(InputField::kCaretBlink + 0.05f);
    EXPECT_FALSE(caret->activeSelf());
    // The extra 0.05 s in the wait before keeps both checks off the instant of switching; one more
    // kCaretBlink lands at the same offset in the shown phase.
    h.StepSeconds(InputField::kCaretBlink);
    EXPECT_TRUE(caret->activeSelf());
    // The caret follows the end of the line, wherever alignment puts it. With typed = 60 the ends
    // are at -90, 30 and 150, giving -88, 32 and 152.
    const struct {
        TextAnchor alignment;
        float x;
    } cases[] = {{TextAnchor::MiddleLeft, -150.f + typed + 2.f},
                 {TextAnchor::MiddleCenter, 0.5f * typed + 2.f},
                 {TextAnchor::LowerRight, 150.f + 2.f}};
    for (const auto& c : cases) {
        field->textComponent->alignment = c.alignment;
        h.Step();
        EXPECT_FLOAT_EQ(caretX(), c.x) << static_cast<int>(c.alignment);
    }
    Key(Key::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(caret->activeSelf());
    // Waits through a shown and a hidden phase, so a blink that kept running after the edit would
    // turn up.
    h.StepSeconds(2.f * InputField::kCaretBlink);
    EXPECT_FALSE(caret->activeSelf());
}

TEST(Text, WidthsAreEstimatedUntilARendererMeasures) {
    Text t;
    t.fontSize = 20.f;
    t.SetText("Pos 2/4\nRunde2/3");
    // The longest line counts: "Pos 2/4" has 7 characters and "Runde2/3" has 8, so 8 * 0.55 * 20 =
    // 88. Height is per line, 2 * 24 = 48.
    EXPECT_FLOAT_EQ(t.preferredWidth(), 8 * 0.55f * 20.f);
    EXPECT_FLOAT_EQ(t.preferredHeight(), 2 * 20.f * 1.2f);
    // The two wide characters count a full font size each and the space 0.55 of it: 20 + 20 + 11 =
    // 51.
    EXPECT_FLOAT_EQ(Text::EstimateWidth("位置 ", 20.f), 20.f + 20.f + 11.f);
    Text::SetMeasurer(
        [](std::string_view line, const std::string&, float size) { return static_cast<float>(line.size()) * size; });
    // The measurer is handed one line at a time, so the longer line gives 8 * 20 = 160. The text
    // was not set again, so the width must not be a stored one.
    EXPECT_FLOAT_EQ(t.preferredWidth(), 8 * 20.f);
    // The measurer is shared by every Text, so it is taken out again; an empty function brings the
    // estimate back.
    Text::SetMeasurer({});
    EXPECT_FLOAT_EQ(t.preferredWidth(), 8 * 0.55f * 20.f);
}

}  // namespace
