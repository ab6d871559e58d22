/*
 * Stores outside text as one clipped, unwrapped line with markup interpretation switched off.
 */
#include "platform/UIText.h"

#include "platform/Utf8.h"

void UIText::SetPlainText(std::string_view value) {
  richText = false;
  overflow = Overflow::Clip;
  wrap = false;
  text.clear();  // keeps the storage
  Utf8::AppendClean(text, value, Utf8::Controls::Space);
}
