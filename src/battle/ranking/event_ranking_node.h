#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/ui/graphic.h"

// One row of the ranking list: rank, name and points.
class EventRankingNode : public engine::Component {
 public:
  engine::Ref<ui::Text> m_UserRank;
  engine::Ref<ui::Text> m_UserName;
  engine::Ref<ui::Text> m_UserPoint;

  void SetParam(int _rank, const std::string& _name, float _event);
  void ClearParam();
  void NoneParam();
};

// The value as a whole number with a comma between groups of three digits.
std::string GroupedWholeNumber(float value);
