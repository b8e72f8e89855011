#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/answer/answer_input.h"
#include "battle/answer/battle_answer_control.h"
#include "battle/board/battle_select_question.h"
#include "battle/match/battle_manager.h"
#include "battle_net/photon_scene.h"
#include "battle_net/photon_service.h"
#include "battle_net/question_kind.h"
#include "dragdrop/board_geometry.h"
#include "engine/random.h"
#include "engine/ui/driver.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "support/room_peer.h"
#include "support/study_fixture.h"

// The booted game walked into "Battle" as a player does, with a second player on the game's
// room service when a test brings one, and the moves of a player at every kind of question.
class BattleMatchFixture : public StudyFixture {
 protected:
  static constexpr const char* kLobby = "Canvas/Lobby/Wait/";
  static constexpr const char* kQuestion = "Canvas/Question/";
  static constexpr const char* kAnswer = "Canvas/Answer/";
  static constexpr const char* kBoard = "Canvas/Answer/Block/WordBoard/";
  static constexpr const char* kResult = "Canvas/Result/";
  static constexpr int kMatchFrames = 60 * 60 * 12;

  void SetUp() override {
    StudyFixture::SetUp();
    engine::Random::InitState(20260101);
    engine::Guid::UseSeededSource(20260101);
  }
  void TearDown() override {
    peer_.reset();
    engine::Guid::UseSecureSource();
    StudyFixture::TearDown();
  }

  // Home, then the battle button; the first battle's tutorial is closed.
  void EnterLobby() {
    ASSERT_NO_FATAL_FAILURE(BootToHome());
    ASSERT_NO_FATAL_FAILURE(EnterFromHomeBy("BattleButton", "Battle"));
    if (StepUntilShown("PopupTutorialBattle", 30)) {
      ASSERT_TRUE(ui::driver::Press("PopupTutorialBattle/Panel/Back"));
    }
    engine::Engine::StepFrames(2);
  }
  // The start button and the confirmation's OK: one life for a match.
  void StartWithLife() {
    ASSERT_TRUE(ui::driver::Press(std::string(kLobby) + "MatchingButton"));
    ASSERT_TRUE(PressWhenShown("PopupBattleComfirm/Panel/Ok"));
  }
  // A second player joins the room the game made, before its matching window ends.
  RoomPeer& JoinPeer(const std::string& name = "さくら") {
    EXPECT_TRUE(RoomPeer::StepUntil([] { return PhotonService::Client().InRoom(); }));
    peer_ = std::make_unique<RoomPeer>(name);
    EXPECT_TRUE(peer_->Join(PhotonService::Client().CurrentRoom()->name));
    return *peer_;
  }

  static engine::Ref<BattleManager> Manager() { return BattleManager::main; }
  // The question the clock runs on can be buzzed.
  static bool Buzzable() {
    auto m = Manager();
    return m && !m->IsWaitTime() && m->Views()._AnswerBtn && m->Views()._AnswerBtn->interactable &&
           !m->IsMissAnswer() && ui::driver::IsShown("Canvas/Question") && !ui::driver::IsShown("Canvas/Answer");
  }
  static bool StepUntilBuzzable(int frames = 60 * 40) { return RoomPeer::StepUntil(Buzzable, frames); }
  static bool StepUntilResult(int frames = kMatchFrames) {
    return RoomPeer::StepUntil([] { return ui::driver::IsShown("Canvas/Result"); }, frames);
  }
  // The room's question number, once every client has acted on it.
  static int QuestionsClosed() { return PhotonScene::main ? PhotonScene::main->GetQuestionCount() : -1; }
  static std::optional<QuestionKind> Kind() {
    auto m = Manager();
    const auto index = static_cast<size_t>(m->QuizCount() - 1);
    if (index >= m->AnswerTypes().size()) return std::nullopt;
    return m->AnswerTypes()[index];
  }

  // Buzzes and answers as a player would: the right choice, the letters on the keys, or the
  // tiles dragged into the frames in the sentence's order; `right` false gives a wrong answer.
  void BuzzAndAnswer(bool right) {
    ASSERT_TRUE(ui::driver::Press(std::string(kQuestion) + "AnswerButton"));
    ASSERT_TRUE(RoomPeer::StepUntil([] { return ui::driver::IsShown("Canvas/Answer"); }, 10));
    auto answers = BattleAnswerControl::main;
    switch (answers->_questionType) {
      case AnswerInput::Choice: ASSERT_NO_FATAL_FAILURE(Choose(*answers, right)); break;
      case AnswerInput::Typing: ASSERT_NO_FATAL_FAILURE(Type(*answers, right)); break;
      case AnswerInput::Ordering: ASSERT_NO_FATAL_FAILURE(Order(*answers, right)); break;
    }
  }
  // Waits until the question the player answered has closed and the next one is on its way.
  static bool StepUntilClosed(int before) {
    return RoomPeer::StepUntil([before] { return QuestionsClosed() > before && Manager()->IsWaitTime(); }, 120);
  }

  // The peer buzzes, scores and closes the question, as the game does on its side.
  void PeerScores() {
    peer_->Claim();
    engine::Engine::StepFrames(2);
    ++peerPoints_;
    peer_->Client().SetLocalPlayerProperties({{"CorrectAnswerCount", peerPoints_}});
    peer_->Release();
    peer_->RaiseQuestion();
  }
  // Both the player and the peer play one question to its close.
  void PlayQuestion(bool playerRight, bool peerRight) {
    ASSERT_TRUE(StepUntilBuzzable());
    const int before = QuestionsClosed();
    if (playerRight) {
      ASSERT_NO_FATAL_FAILURE(BuzzAndAnswer(true));
    } else if (peerRight) {
      PeerScores();
    } else {
      ASSERT_NO_FATAL_FAILURE(BuzzAndAnswer(false));
      ASSERT_TRUE(RoomPeer::StepUntil([] { return !ui::driver::IsShown("Canvas/Answer"); }, 200));
      peer_->RaiseQuestion();  // the peer's clock runs out
    }
    ASSERT_TRUE(StepUntilClosed(before)) << "question " << before + 1 << " did not close";
  }

  std::unique_ptr<RoomPeer> peer_;
  int peerPoints_ = 0;

 private:
  static void Choose(BattleAnswerControl& answers, bool right) {
    for (size_t k = 0; k < answers.answers.size(); ++k)
      if ((answers.answers[k] == answers.trueAnswer) == right) {
        ASSERT_TRUE(ui::driver::Press(std::string(kAnswer) + "Choices/Choice" + std::to_string(k)));
        return;
      }
    FAIL() << "no such choice";
  }
  static void Type(BattleAnswerControl& answers, bool right) {
    const std::string word = answers.trueAnswer;
    for (size_t i = 0; i < word.size(); ++i) {
      const std::string letter(1, word[i]);
      bool pressed = false;
      for (size_t key = 0; key < answers._manualBtnText.size() && !pressed; ++key)
        if ((answers._manualBtnText[key]->text == letter) == right) {
          ASSERT_TRUE(ui::driver::Press(std::string(kAnswer) + "Typing/Key" + std::to_string(key)));
          pressed = true;
        }
      ASSERT_TRUE(pressed) << "no key for " << letter;
      engine::Engine::Step();
      if (!right) return;
    }
  }
  static void Order(BattleAnswerControl& answers, bool right) {
    auto board = answers._battlesSelectQuestion;
    const auto words = board->_trueWardList;
    ASSERT_TRUE(RoomPeer::StepUntil([&] { return board->_wardList.size() == words.size() && !board->_IsCreate; }, 200));
    std::vector<bool> used(board->_wardList.size(), false);
    std::vector<std::string> order = words;
    if (!right) std::swap(order.front(), order.back());
    for (size_t n = 0; n < order.size(); ++n) {
      engine::Ref<BattleSelectWardContent> tile;
      for (size_t t = 0; t < board->_wardList.size() && !tile; ++t)
        if (!used[t] && board->_wardList[t]->_targetStr == order[n]) {
          used[t] = true;
          tile = board->_wardList[t];
        }
      ASSERT_TRUE(tile) << order[n];
      const auto& panels = board->_ddManager->AllPanels;
      ASSERT_LT(n, panels.size());
      const auto target = dragdrop::WorldPosition(*ui::RectOf(panels[n]->Owner()));
      ASSERT_TRUE(ui::driver::Drag(std::string(kBoard) + "Board/Content/" + tile->Owner()->Name(), target));
      engine::Engine::StepSeconds(0.2);
    }
    ASSERT_TRUE(board->_answerBtn->interactable);
    ASSERT_TRUE(ui::driver::Press(std::string(kBoard) + "AnswerButton"));
  }
};
