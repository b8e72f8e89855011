/*
 * Adds the given action to the OK button; each call adds another.
 */
#include "battle/lobby/popup_battle_challenge.h"

void PopupBattleChallenge::Init(std::function<void()> _action) {
  if (_action && _btnOk) _btnOk->onClick.AddListener(std::move(_action));
}
