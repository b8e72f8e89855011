#pragma once

#include <functional>

#include "engine/game_object.h"

// A window shown and hidden by a toggle, hidden when created. An action stored with
// SetCloseAction runs once, at the next showing of the window.
class DebugWindow : public engine::Component {
 public:
  engine::Ref<engine::GameObject> m_DebugWindow;
  engine::Ref<engine::GameObject> m_DebugButton;  // the toggle
  std::function<void()> m_CloseAction;
  bool m_IsDebug = false;  // the window is shown

  void SwitchWindow();
  void SetCloseAction(std::function<void()> _setcloseAction);
  // Hides the window and its toggle; the shown flag stays as it was.
  void AllDeleate();

 protected:
  void Awake() override;
};

// Adds a DebugWindow to `host` for `window`, with `toggle`'s presses (when it has a button)
// switching it. The window starts hidden.
engine::Ref<DebugWindow> AttachDebugWindow(const engine::Ref<engine::GameObject>& host,
                                           const engine::Ref<engine::GameObject>& window,
                                           const engine::Ref<engine::GameObject>& toggle);
