/*
 * Rebuilds the label's text and colour from the field on each update.
 */
#include "frame/layout/input_field_view.h"

namespace {

std::string Masked(const std::string& text) {
  std::string dots;
  // UTF-8 continuation bytes are skipped, so the three bytes of "あ" add one dot.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) dots += "●";
  return dots;
}

}  // namespace

void InputFieldView::Update() {
  if (!field || !label) return;
  const bool empty = field->text.empty();
  const std::string shown = masked ? Masked(field->text) : field->text;
  label->text = (empty && !field->Focused() ? placeholder : shown) + (field->Focused() ? "|" : "");
  label->color = empty && !field->Focused() ? placeholderColor : textColor;
}
