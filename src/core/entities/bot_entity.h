#pragma once

#include <string>

#include "core/entities/entity.h"

// One AI opponent of the battle.
class BotEntity : public Entity {
 public:
  int Rank = 0;
  std::string Name;
  float ThinkTime = 0.0f;
  float AnswerRate = 0.0f;
  float CorrectAnswerRate = 0.0f;

  // Frames at 60 per second between two decisions: whole seconds of `ThinkTime` times 60.
  int GetThinkTime() const;
  // The rates as whole percentages, truncated toward zero.
  int GetAnswerRate() const;
  int GetCorrectAnswerRate() const;
};
