/*
 * Counts frames down and hands the text found at wake-up to the subclass's refresh.
 */
#include "battle_net/status_refresh.h"

void StatusRefresh::Awake() {
  text_ = GetComponent<ui::Text>();
  if (text_) text_->richText = false;
}

void StatusRefresh::Update() {
  if (--framesToRefresh_ > 0) return;
  framesToRefresh_ = kRefreshFrames;
  if (text_) Refresh(*text_);
}
