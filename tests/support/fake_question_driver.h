#pragma once

#include <optional>
#include <vector>

#include "battle_net/photon_service.h"
#include "battle_net/question_gate.h"
#include "battle_net/question_kind.h"

// Stands in for the battle's question driver: the gates the tests set, and a record of the
// match driver's events.
class FakeQuestionDriver {
 public:
  // The gates of the AI opponent, open unless a test closes them.
  bool isWaitTime = false;
  bool isBotBlockTime = false;
  bool isNextQuestion = false;
  float examTimer = 0;
  std::optional<BotEntity> bot;

  bool bannerShown = false;
  int nextQuestions = 0;
  int answerRightLost = 0;
  int matchingEffects = 0;
  bool enemySurrender = false;
  std::vector<QuestionKind> answerTypes;

  // Listens on the connection, once, for as long as the connection lives.
  void Listen() {
    if (listening_) return;
    listening_ = true;
    auto& events = PhotonService::Instance();
    events.OnPlayBeganCB.Add([this] { ++matchingEffects; });
    events.OnQuestionKindsCB.Add([this](const std::vector<QuestionKind>& kinds) { answerTypes = kinds; });
    events.OnAnswerRightChangedCB.Add(
        [this](AnswerHolder holder, bool) { bannerShown = holder == AnswerHolder::Other; });
    events.OnClaimLostCB.Add([this] { ++answerRightLost; });
    events.OnAiClaimCB.Add([this] { isBotBlockTime = true; });
    events.OnAnsweredRightCB.Add([this] { isNextQuestion = true; });
    events.OnOpponentSurrenderedCB.Add([this] { enemySurrender = true; });
    events.OnQuestionClosedCB.Add([this] {
      ++nextQuestions;
      isNextQuestion = false;
    });
  }
  QuestionGate Gate() const { return {bot ? &*bot : nullptr, isWaitTime, isBotBlockTime, isNextQuestion, examTimer}; }

 private:
  bool listening_ = false;
};
