/*
 * Keeps a screen's views by index and shows one alone or stacked on others. Switch and Add update
 * _nowState before they run the waiting one-shot actions, so an action already sees the new index.
 * SelectPowerView and SelectPowerHide are a separate path that changes neither the state nor those
 * actions. The static reference and hook are not tied to one switcher, so a global reset clears
 * them.
 */
#include "frame/switch/switch_object.h"

#include <string>

#include "base/log/log.h"
#include "base/reset/global_reset.h"

namespace {
constexpr int kAnswerOverlay = 2;
}

void SwitchObject::Awake() { main = engine::RefTo(this); }

bool SwitchObject::Check(int _num) const { return _num >= 0 && static_cast<size_t>(_num) < _objects.size(); }

void SwitchObject::SetShown(int index, bool shown) {
  // The index must have passed Check; an empty slot in the list is skipped.
  if (const auto& view = _objects[static_cast<size_t>(index)]) view->SetActive(shown);
}

void SwitchObject::HideAll() {
  for (int i = 0; i < static_cast<int>(_objects.size()); ++i) SetShown(i, false);
}

void SwitchObject::Switch(int _num) {
  if (!Check(_num)) return;
  HideAll();
  SetShown(_num, true);
  _nowState = _num;
  RunActionsFor(_num);
}

void SwitchObject::Add(int _num) {
  if (!Check(_num)) return;
  SetShown(_num, true);
  _nowState = _num;
  RunActionsFor(_num);
}

// The range check in Switch stops this at the end: with three views and state 2, Switch(3) returns
// before anything is hidden.
void SwitchObject::Next() { Switch(_nowState + 1); }

void SwitchObject::Prev() { Switch(_nowState - 1); }

void SwitchObject::AddSwitchAction(int _number, std::function<void()> _aftercb) {
  _switchAction.emplace_back(_number, std::move(_aftercb));
}

void SwitchObject::ClearSwitchAction() { _switchAction.clear(); }

void SwitchObject::RunActionsFor(int index) {
  // Taken out first, so an action may register or clear actions while the others run.
  std::vector<SwitchAction> due;
  // Due actions keep their order of registration. One registered for the same index while they run
  // waits for the next showing.
  for (auto it = _switchAction.begin(); it != _switchAction.end();) {
    if (it->Number == index) {
      due.push_back(std::move(*it));
      it = _switchAction.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& action : due)
    if (action.AfterAction) action.AfterAction();
}

void SwitchObject::SelectPowerView(int _i) {
  if (!Check(_i)) {
    base::log::Warning("SelectPowerView: ビューの番号が範囲外です: " + std::to_string(_i));
    return;
  }
  SetShown(_i, true);
  if (_i != kAnswerOverlay) return;
  if (AnswerOverlayHook) AnswerOverlayHook();
  // Taken out and cleared before the call, so the action can set a new view action for the next
  // showing without losing it.
  auto action = std::move(_viewAction);
  _viewAction = nullptr;
  if (action) action();
}

void SwitchObject::SetViewAction(std::function<void()> _action) { _viewAction = std::move(_action); }

void SwitchObject::SelectPowerHide(int _i) {
  if (!Check(_i)) {
    base::log::Warning("SelectPowerHide: ビューの番号が範囲外です: " + std::to_string(_i));
    return;
  }
  SetShown(_i, false);
}

namespace {
const base::GlobalReset kReset{base::ResetPhase::State, [] {
                                 SwitchObject::main = {};
                                 SwitchObject::AnswerOverlayHook = nullptr;
                               }};
}  // namespace
