/*
 * Keeps a tile's word beside its label for CheckWard, and changes only a frame's width.
 */
#include "battle/board/battle_select_question.h"
#include "engine/ui/rect_transform.h"

void BattleSelectWardContent::UpdateText(const std::string& _text) {
  _targetStr = _text;
  if (_targetText) _targetText->text = _text;
}

void BattleSelectFlame::SetSize(float _size) {
  if (_targetRect) _targetRect->sizeDelta.x = _size;
}
