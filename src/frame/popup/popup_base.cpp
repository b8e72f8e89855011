#include "frame/popup/popup_base.h"

#include "base/log/log.h"

// The base listeners, also for a popup whose own Init() is its opener's set-up.
void PopupBase::Awake() { PopupBase::Init(); }

void PopupBase::Init() {
  auto self = engine::RefTo(this);
  for (const auto& button : {_btnClose, _btnClose2})
    if (button)
      button->onClick.AddListener([self] {
        if (self) self->HandleCancel();
      });
  if (_btnOk)
    _btnOk->onClick.AddListener([self] {
      if (self) self->HandleOk();
    });
}

void PopupBase::HandleCancel() {
  if (!BeginClose()) return;
  if (OnCancel) OnCancel();
  Hide();
}

void PopupBase::HandleOk() {
  if (!BeginClose()) return;
  if (OnOk) OnOk();
  Hide();
}

void PopupBase::Hide() {
  auto hide = std::move(OnHide);
  OnHide = nullptr;
  if (hide) hide();
}

bool PopupBase::BeginClose() {
  if (closing_) return false;
  closing_ = true;
  // The listeners of the press under way still run; later presses do not reach the buttons.
  for (const auto& button : {_btnClose, _btnOk, _btnClose2})
    if (button) button->interactable = false;
  engine::Destroy(Owner());
  return true;
}

// Unused assets and garbage need no release here: assets live as long as something holds them.
void PopupBase::OnDestroy() { base::log::Info("メモリを解放します"); }
