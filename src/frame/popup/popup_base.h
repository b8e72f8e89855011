#pragma once

#include <functional>

#include "engine/game_object.h"
#include "engine/ui/controls.h"

// Base of every popup: up to three buttons (two that cancel, one OK), each optional, and the
// actions they run before the popup destroys its whole object.
//
// A press runs OnOk or OnCancel, then OnHide (cleared once run), then the listeners that the
// popup's own Init added; the object goes at the end of that frame. A popup that is closing
// ignores every later press and close request.
class PopupBase : public engine::Component {
 public:
  engine::Ref<ui::Button> _btnClose;
  engine::Ref<ui::Button> _btnOk;
  engine::Ref<ui::Button> _btnClose2;

  std::function<void()> OnHide;
  std::function<void()> OnOk;
  std::function<void()> OnCancel;

  // Adds the base listeners to the buttons that are set: close, second close, then OK. Runs at
  // creation; a popup's own Init(), which hides this one, is its opener's set-up.
  void Init();

 protected:
  void Awake() override;
  void OnDestroy() override;

  // Marks the popup as closing, turns its buttons off and destroys its object at the end of
  // the frame; false (and nothing done) when it was already closing.
  bool BeginClose();

 private:
  void HandleCancel();
  void HandleOk();
  void Hide();

  bool closing_ = false;
};
