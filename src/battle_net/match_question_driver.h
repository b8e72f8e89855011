#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/entities/bot_entity.h"

// What the match driver and the AI opponent need of the battle's question driver, which the
// battle layer above provides: its flags, its question clock and its question cycle.
class MatchQuestionDriver {
 public:
  virtual ~MatchQuestionDriver() = default;

  // Shows (with the default text when `message` is "") or hides the banner that another
  // player is answering.
  virtual void SetAnswerObj(bool show, const std::string& message) = 0;
  // Runs or pauses the question clock, unless it is between questions.
  virtual void SetTimerActive(bool on) = 0;
  // Pauses the question clock unless it is between questions.
  virtual void PauseTimer() = 0;
  virtual void SetTimerEnd() = 0;
  virtual void SetNextQuestion() = 0;
  virtual void SetEnemySurrender() = 0;
  // Stops the pending question-display step, when one runs.
  virtual void PowerEndCoroutine() = 0;
  // Closes the question: scores, end test, result or the next question.
  virtual void NextQuestion() = 0;
  virtual void SetAnswerType(const std::vector<int>& kinds) = 0;
  // This player's claim of the answer right lost to the other participant's.
  virtual void AnswerRightLost() = 0;
  // The matching presentation of the lobby, started at the first poll in play.
  virtual void StartMatchingEffect() = 0;

  // The AI opponent chosen for the scene; null when there is none.
  virtual const BotEntity* TargetBot() const = 0;
  virtual bool IsWaitTime() const = 0;
  virtual bool IsBotBlockTime() const = 0;
  virtual void SetBotBlockTime() = 0;
  virtual bool IsNextQuestion() const = 0;
  // Seconds on the current question's clock.
  virtual float ExamTimer() const = 0;

  // The scene's question driver, or null; filled by the battle layer. The pointer is for the
  // call that fetched it.
  static inline std::function<MatchQuestionDriver*()> CurrentHook;
  static MatchQuestionDriver* Current() { return CurrentHook ? CurrentHook() : nullptr; }
};
