#pragma once

#include <functional>
#include <optional>

#include "core/entities/bot_entity.h"

// What the AI opponent reads of the battle's question driver, which the battle layer above
// provides: the chosen bot and the gates of the current question.
struct QuestionGate {
  // The AI opponent chosen for the scene; null when there is none. Valid for the call that
  // fetched the gate.
  const BotEntity* targetBot = nullptr;
  bool isWaitTime = true;       // between questions
  bool isBotBlockTime = true;   // the AI opponent may not answer
  bool isNextQuestion = false;  // answered right, the question is closing
  float examTimer = 0;          // seconds on the current question's clock

  // The scene's gate, or none without a question driver; filled by the battle layer.
  static inline std::function<std::optional<QuestionGate>()> CurrentHook;
  static std::optional<QuestionGate> Current() { return CurrentHook ? CurrentHook() : std::nullopt; }
};
