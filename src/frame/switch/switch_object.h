#pragma once

#include <functional>
#include <vector>

#include "engine/game_object.h"
#include "frame/switch/switch_action.h"

// Shows one of a screen's views by index (or one more on top), steps forward and back, and runs
// the one-shot actions registered for a view when it is shown. Showing the answer overlay
// (index 2) with SelectPowerView also runs AnswerOverlayHook and the one-shot view action.
class SwitchObject : public engine::Component {
 public:
  // The switcher created last.
  static inline engine::Ref<SwitchObject> main;

  // Set by the battle: run when SelectPowerView shows the answer overlay, before its view
  // action (claims the answer right and starts the answer countdown).
  static inline std::function<void()> AnswerOverlayHook;

  std::vector<engine::Ref<engine::GameObject>> _objects;  // the views, by index
  int _nowState = 0;
  std::vector<SwitchAction> _switchAction;
  std::function<void()> _viewAction;

  // Hides every view, shows view `_num` and runs its actions; nothing outside 0..n-1.
  void Switch(int _num);
  // Shows view `_num` over the others and runs its actions; nothing outside 0..n-1.
  void Add(int _num);
  // Switch to the next or the previous view; nothing past either end.
  void Next();
  void Prev();
  bool Check(int _num) const;

  void AddSwitchAction(int _number, std::function<void()> _aftercb);
  void ClearSwitchAction();

  // Shows view `_i`; for the answer overlay (2) also runs AnswerOverlayHook and then the view
  // action once. Registered actions and `_nowState` are left alone.
  void SelectPowerView(int _i);
  void SetViewAction(std::function<void()> _action);
  // Hides view `_i`; nothing else.
  void SelectPowerHide(int _i);

 protected:
  void Awake() override;

 private:
  void SetShown(int index, bool shown);
  void HideAll();
  void RunActionsFor(int index);
};
