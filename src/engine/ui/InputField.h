#pragma once
// A one-line text entry. Clicking it focuses it; while focused it receives
// the text typed on the keyboard (the event system passes Input's typed text
// each frame), Backspace deletes the last character, and Return or
// KeypadEnter ends the edit, as does a press anywhere else. Ending an edit
// calls the end-edit listeners with the text. characterLimit counts
// characters (code points), 0 for no limit; the limit also applies to SetText.
// When set, textComponent shows the text and placeholder is shown only while
// the text is empty. When set, caret (a thin image, a child of
// textComponent's object anchored at its centre) blinks while the field is
// focused, just after the last character typed.
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField : public Selectable, public PointerClickHandler {
public:
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    Ref<Text> textComponent;
    Ref<GameObject> placeholder;
    Ref<RectTransform> caret;
    static constexpr float kCaretBlink = 0.53f;  // seconds shown, then as long hidden

    const std::string& text() const { return text_; }
    void SetText(std::string t);
    int characterLimit() const { return limit_; }
    void SetCharacterLimit(int limit);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();  // ends the edit when focused

    // Typing while focused: appends `typed` (UTF-8) up to the limit, deletes
    // `backspaces` characters first, then ends the edit when `submit`.
    void ProcessTyping(std::string_view typed, int backspaces, bool submit);

    void OnPointerClick(const PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnDeactivate() override;
    void OnFirstActive() override;
    void OnFrame() override;

    static size_t CountCharacters(std::string_view utf8);

private:
    void Changed();
    void PlaceCaret();
    std::string text_;
    int limit_ = 0;
    bool focused_ = false;
    float focusedAt_ = 0.f;  // unscaled time the edit began: the caret starts shown
};

}  // namespace engine
