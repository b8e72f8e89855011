#include "frame/layout/input_field_view.h"

void InputFieldView::Update() {
  if (!field || !label) return;
  const bool empty = field->text.empty();
  label->text = (empty && !field->Focused() ? placeholder : field->text) + (field->Focused() ? "|" : "");
  label->color = empty && !field->Focused() ? placeholderColor : textColor;
}
