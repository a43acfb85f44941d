/*
 * Holds the text of an entry field and mirrors it to the text component, placeholder and caret.
 * Typing goes through ProcessTyping into SetText, which trims to the limit and notifies listeners
 * only on a real change. Focus comes from selection or a click; losing it, by submit, deselection
 * or deactivation, reports the end of the edit once.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// UTF-8 continuation bytes have the bit form 10xxxxxx; any other byte starts a character.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

// The first `count` characters of s (whole code points).
std::string_view Prefix(std::string_view s, size_t count) {
    size_t i = 0;
    for (size_t n = 0; i < s.size() && n < count; ++n) {
        ++i;
        while (i < s.size() && IsContinuation(s[i])) ++i;
    }
    return s.substr(0, i);
}

// Strips trailing continuation bytes, then the lead byte, so a multi-byte character goes whole.
void PopCharacter(std::string& s) {
    while (!s.empty() && IsContinuation(s.back())) s.pop_back();
    if (!s.empty()) s.pop_back();
}
}  // namespace

size_t InputField::CountCharacters(std::string_view s) {
    size_t n = 0;
    for (char c : s) n += IsContinuation(c) ? 0 : 1;
    return n;
}

void InputField::SetText(std::string t) {
    if (limit_ > 0 && CountCharacters(t) > static_cast<size_t>(limit_)) t = std::string(Prefix(t, limit_));
    if (t == text_) return;
    text_ = std::move(t);
    Changed();
}

void InputField::SetCharacterLimit(int limit) {
    limit_ = limit < 0 ? 0 : limit;
    // Trims text already over the new limit; listeners hear of it only if something was cut.
    SetText(text_);
}

void InputField::Changed() {
    if (Text* t = textComponent.get()) t->SetText(text_);
    if (GameObject* p = placeholder.get()) p->SetActive(text_.empty());
    onValueChanged.Invoke(text_);
}

// Shows the initial state without invoking onValueChanged.
void InputField::OnFirstActive() {
    if (Text* t = textComponent.get()) t->SetText(text_);
    if (GameObject* p = placeholder.get()) p->SetActive(text_.empty());
    PlaceCaret();
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || focused_) return;
    focused_ = true;
    focusedAt_ = Time::unscaledTime();
    PlaceCaret();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the listeners run, so a nested call returns early and the edit ends once.
    focused_ = false;
    PlaceCaret();
    onEndEdit.Invoke(text_);
}

void InputField::OnFrame() { PlaceCaret(); }

void InputField::PlaceCaret() {
    RectTransform* c = caret.get();
    if (!c) return;
    // A full cycle is 1.06 s: at 0.6 s after focusing the caret is hidden, at 1.1 s it shows
    // again.
    const bool shown = focused_ && std::fmod(Time::unscaledTime() - focusedAt_, 2.f * kCaretBlink) < kCaretBlink;
    if (c->gameObject()->activeSelf() != shown) c->gameObject()->SetActive(shown);
    const Text* t = textComponent.get();
    const RectTransform* box = t ? t->GetComponent<RectTransform>() : nullptr;
    if (!shown || !box) return;
    const float width = box->rect().width;
    const float typed = text_.empty() ? 0.f : t->preferredWidth();
    // Measured from the box centre. With width 200 and 50 typed, left alignment gives -50, right
    // 100 and centred 25.
    float x = 0.f;
    switch (t->alignment) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            x = -0.5f * width + typed;
            break;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            x = 0.5f * width;
            break;
        default:
            x = 0.5f * typed;
            break;
    }
    c->anchoredPosition.x = x + 0.5f * c->sizeDelta.x + 1.f;
}

// With limit 5, text "abcd", one backspace and "xyz" typed, "abc" leaves room for two and the
// result is "abcxy".
void InputField::ProcessTyping(std::string_view typed, int backspaces, bool submit) {
    if (!focused_) return;
    std::string t = text_;
    for (int i = 0; i < backspaces; ++i) PopCharacter(t);
    std::string clean;
    for (char c : typed)
        if (c != '\n' && c != '\r') clean.push_back(c);
    if (limit_ > 0) {
        const size_t have = CountCharacters(t);
        const size_t room = have >= static_cast<size_t>(limit_) ? 0 : limit_ - have;
        clean = std::string(Prefix(clean, room));
    }
    t += clean;
    SetText(std::move(t));
    // Comes after SetText, so end-edit listeners receive the final text.
    if (submit) DeactivateInputField();
}

// Refocuses a field that is still selected after Return, since selecting the same object again
// does not call OnSelect.
void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnDeactivate() {
    Selectable::OnDeactivate();
    DeactivateInputField();
}

}  // namespace engine
