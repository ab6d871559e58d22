#pragma once

#include <string>
#include <string_view>

#include "platform/UIEvent.h"
#include "platform/UISelectable.h"

class UIText;

// A one-line text entry field. A click gives it the keyboard focus; typed
// text (UTF-8, fed by the canvas from the window's text events) is appended,
// Backspace removes the last character, Submit or a click elsewhere ends the
// edit. Control characters and malformed UTF-8 are never stored. The field
// writes its text to textComponent (as plain text) and shows placeholder
// while the text is empty.
class UIInputField : public UISelectable {
 public:
  UIText* textComponent = nullptr;  // label that shows the text; may be null
  UIText* placeholder = nullptr;    // label shown while the text is empty; may be null
  std::string text;                 // UTF-8 text entered
  int characterLimit = 0;           // most characters (code points) kept; 0 = no limit
  UIEvent<const std::string&> onValueChanged;  // the text changed
  UIEvent<const std::string&> onEndEdit;       // the edit ended (submit or focus lost)

  ~UIInputField() override;
  void Awake() override { UpdateLabels(); }

  bool isFocused() const;
  void ActivateInputField();    // takes the keyboard focus (the previous field ends its edit)
  void DeactivateInputField();  // ends the edit: onEndEdit
  // Replaces the text (cut to the limit and cleaned); fires onValueChanged when it changed.
  void SetText(std::string_view utf8);
  // Typed text: appended while focused, as far as the limit allows.
  void Append(std::string_view utf8);
  // Removes the last character while focused.
  void Backspace();
  // Ends the edit while focused.
  void Submit();

  // The field with the keyboard focus, or null.
  static UIInputField* focused();

 protected:
  void OnPointerUp(Vector2, const Rect&, bool inside) override;

 private:
  void UpdateLabels();
};
