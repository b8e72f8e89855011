/*
 * Shows and hides a window by a flag that SwitchWindow flips, and attaches the component to a host
 * with a toggle button. A stored close action is used up by the next opening, before the window
 * appears.
 */
#include "frame/widgets/debug_window.h"

#include "engine/awake_batch.h"
#include "engine/ui/controls.h"

void DebugWindow::Awake() {
  m_IsDebug = false;
  if (m_DebugWindow) m_DebugWindow->SetActive(false);
}

void DebugWindow::SwitchWindow() {
  if (!m_IsDebug) {
    if (m_CloseAction) {
      // Cleared before the call, so an action that stores a new one keeps it for the opening after
      // this.
      auto action = std::move(m_CloseAction);
      m_CloseAction = nullptr;
      action();
    }
    if (m_DebugWindow) m_DebugWindow->SetActive(true);
    m_IsDebug = true;
  } else {
    if (m_DebugWindow) m_DebugWindow->SetActive(false);
    m_IsDebug = false;
  }
}

void DebugWindow::SetCloseAction(std::function<void()> _setcloseAction) { m_CloseAction = std::move(_setcloseAction); }

void DebugWindow::AllDeleate() {
  if (m_DebugWindow) m_DebugWindow->SetActive(false);
  if (m_DebugButton) m_DebugButton->SetActive(false);
}

engine::Ref<DebugWindow> AttachDebugWindow(const engine::Ref<engine::GameObject>& host,
                                           const engine::Ref<engine::GameObject>& window,
                                           const engine::Ref<engine::GameObject>& toggle) {
  // Awake hides the window through m_DebugWindow, so it has to run after that field is set below.
  engine::AwakeBatch batch;
  auto debug = host->AddComponent<DebugWindow>();
  debug->m_DebugWindow = window;
  debug->m_DebugButton = toggle;
  if (auto button = toggle ? toggle->GetComponent<ui::Button>() : engine::Ref<ui::Button>())
    button->onClick.AddListener([debug] {
      // The listener may outlive the component, so the reference is resolved at each press.
      if (auto* d = debug.Get()) d->SwitchWindow();
    });
  return debug;
}
