/*
 * Refits a label's font size when its text or width has changed since the last fit.
 */
#include "player/header/header_text_fit.h"

#include "engine/ui/rect_transform.h"

void HeaderTextFit::Awake() {
  text_ = GetComponent<ui::Text>();
  if (text_) largestSize_ = text_->fontSize;
}

void HeaderTextFit::Update() {
  if (!text_) return;
  const float width = ui::RectOf(Owner())->Size().x;
  if (text_->text == fittedText_ && width == fittedWidth_) return;
  fittedText_ = text_->text;
  fittedWidth_ = width;
  // Starting again from the largest size lets a text that became shorter grow back.
  text_->fontSize = largestSize_;
  while (text_->fontSize > kSmallestSize && text_->PreferredWidth() > width) --text_->fontSize;
}
