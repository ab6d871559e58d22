/*
 * Holds the text of a one-line entry field and a keyboard focus shared by the fields through
 * g_focused. Typing and Backspace act only on the focused field. An edit that changes the text
 * refreshes the labels first and fires onValueChanged after, so listeners see both up to date.
 */
#include "platform/UIInputField.h"

#include "platform/UIText.h"
#include "platform/Utf8.h"

namespace {
UIInputField* g_focused = nullptr;  // one keyboard focus for the whole game
}

UIInputField::~UIInputField() {
  // Without this, g_focused would dangle after the focused field is destroyed.
  if (g_focused == this) g_focused = nullptr;
}

UIInputField* UIInputField::focused() { return g_focused; }

bool UIInputField::isFocused() const { return g_focused == this; }

void UIInputField::ActivateInputField() {
  if (g_focused == this || !interactable) return;
  if (g_focused) g_focused->DeactivateInputField();
  g_focused = this;
}

void UIInputField::DeactivateInputField() {
  if (g_focused != this) return;
  // Cleared before onEndEdit fires, so listeners find the field unfocused and a nested call
  // returns at the guard above.
  g_focused = nullptr;
  onEndEdit.Invoke(text);
}

void UIInputField::SetText(std::string_view utf8) {
  std::string limpio;
  Utf8::AppendClean(limpio, utf8, Utf8::Controls::Drop,
                    characterLimit > 0 ? static_cast<std::size_t>(characterLimit) : 0);
  if (limpio == text) return;
  text = std::move(limpio);
  UpdateLabels();
  onValueChanged.Invoke(text);
}

// Typed or pasted text: the field holds one line, so control characters (a
// line break, a tab) are dropped.
void UIInputField::Append(std::string_view utf8) {
  if (!isFocused()) return;
  std::size_t cabe = 0;  // 0: no limit
  if (characterLimit > 0) {
    const std::size_t tiene = Utf8::CodePoints(text);
    // A full field must return here, since a remainder of 0 would mean no limit to AppendClean.
    // With a limit of 10 and 8 stored, 2 more fit.
    if (tiene >= static_cast<std::size_t>(characterLimit)) return;
    cabe = static_cast<std::size_t>(characterLimit) - tiene;
  }
  const std::size_t antes = text.size();
  Utf8::AppendClean(text, utf8, Utf8::Controls::Drop, cabe);
  if (text.size() == antes) return;
  UpdateLabels();
  onValueChanged.Invoke(text);
}

void UIInputField::Backspace() {
  if (!isFocused() || !Utf8::PopBack(text)) return;
  UpdateLabels();
  onValueChanged.Invoke(text);
}

void UIInputField::Submit() { DeactivateInputField(); }

void UIInputField::OnPointerUp(Vector2, const Rect&, bool inside) {
  if (inside) ActivateInputField();
}

void UIInputField::UpdateLabels() {
  if (textComponent) textComponent->SetPlainText(text);
  if (placeholder && placeholder->gameObject) placeholder->gameObject->SetActive(text.empty());
}
