#pragma once

#include "engine/game_object.h"
#include "engine/ui/geometry.h"
#include "frame/layout/screen_layout.h"

// A button of a selection list: a cover that shows it locked, and the content that opens it.

// "Lock", stretched over `button`, shaded with `shade` and letting touches through; its caption
// is the caller's.
engine::Ref<engine::GameObject> AddLockCover(const engine::Ref<engine::GameObject>& button, ui::Color shade);

// Adds `Content` to the button, given its button, lock cover and title, with the press calling
// its ChangeQuestion() while it lives.
template <class Content>
engine::Ref<Content> AddSelectContent(const screen_layout::LabeledButton& button,
                                      const engine::Ref<engine::GameObject>& lock) {
  auto content = button.object->AddComponent<Content>();
  content->_selectButton = button.button;
  content->_unlockObj = lock;
  content->_titleText = button.label;
  button.button->onClick.AddListener([content] {
    if (content) content->ChangeQuestion();
  });
  return content;
}
