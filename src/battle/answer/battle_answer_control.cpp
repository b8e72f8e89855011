/*
 * Runs one attempt at answering a battle question. Init lays out the question for its input type,
 * and TimerPlay then opens the attempt and starts the countdown, whose length depends on that
 * type. Choices, typed letters and the word board all end in Judge, which shows the verdict and
 * then calls Conclude; a time-out goes to Conclude directly. The answering_ flag is shared by all
 * these paths and lets only the first outcome through.
 */
#include "battle/answer/battle_answer_control.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "base/reset/global_reset.h"
#include "base/text/characters.h"
#include "base/text/number_text.h"
#include "battle/board/battle_select_question.h"
#include "battle/match/battle_manager.h"
#include "battle_net/photon_scene.h"
#include "core/entities/player_data_entity.h"
#include "core/root/game_manager.h"
#include "core/services/player_data_service.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "frame/layout/view_helpers.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "frame/popup/popup_animation.h"
#include "frame/sound/play_se.h"
#include "frame/sound/sound_manager.h"
#include "frame/switch/switch_object.h"
#include "platform/analytics/analytics.h"
#include "player/player_core.h"

namespace {

const std::string kLetters = "abcdefghijklmnopqrstuvwxyz";

using screen_layout::SetShown;
using screen_layout::SetText;
using sound::PlaySe;

// Empty pieces are kept and blanks are not trimmed: "a,,b" gives "a", "" and "b", and an empty
// text gives one empty word.
std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> words;
  size_t from = 0;
  for (size_t at = text.find(','); at != std::string::npos; at = text.find(',', from)) {
    words.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  words.push_back(text.substr(from));
  return words;
}

const base::GlobalReset kReset{base::ResetPhase::State, [] { BattleAnswerControl::main = {}; }};

}  // namespace

void BattleAnswerControl::Awake() { main = engine::RefTo(this); }

void BattleAnswerControl::OnDestroy() {
  // Another instance may have taken over main in its Awake, and that reference must survive.
  if (main.Get() == this) main = {};
}

void BattleAnswerControl::Init(const std::string& _ques, const std::string& _ques2, const std::string& _ans1,
                               const std::string& _ans2, const std::string& _ans3, const std::string& _true,
                               const std::string& _cheat, AnswerInput _questionTypeNum) {
  answers.clear();
  const auto& record = SVC::PlayerData()->Main;
  if (_cheatButton) _cheatButton->interactable = record && record->Coin > 0;

  // The buttons show the shuffled order, so AnswerButton's index refers to this list and not to
  // the order of the parameters.
  answers = engine::Guid::ShuffleByNewGuids({_ans1, _ans2, _ans3});
  SetText(_quesText, _ques);
  SetText(_quesText2, _ques2);
  SetText(_ansText1, answers[0]);
  SetText(_ansText2, answers[1]);
  SetText(_ansText3, answers[2]);

  trueAnswer = _true;
  answerLetters_ = base::text::SplitCharacters(_true);
  if (_cheatAnim) _cheatAnim->SetBool("IsOpen", false);
  SetText(_cheatText, _cheat);
  _questionType = _questionTypeNum;

  switch (_questionType) {
    case AnswerInput::Choice:
      SetShown(_blockObj, false);
      SetShown(_answerObj, true);
      SetShown(_manualanswerObj, false);
      break;
    case AnswerInput::Typing:
      SetShown(_blockObj, false);
      SetShown(_answerObj, false);
      SetShown(_manualanswerObj, true);
      typed_.clear();
      SetText(_manualText, "");
      // UpdateManualPick reads both typed_ and _targetwards, so they are cleared before it deals
      // the first keys.
      _targetwards = 0;
      UpdateManualPick();
      break;
    case AnswerInput::Ordering: {
      SetShown(_blockObj, true);
      SetShown(_answerObj, false);
      SetShown(_manualanswerObj, false);
      // For this type the first answer parameter carries all the words, separated by commas.
      _blockWardsList = SplitAtCommas(_ans1);
      // The view action may run after this component is gone, so it holds a reference it can test.
      auto self = engine::RefTo(this);
      if (auto switcher = SwitchObject::main)
        switcher->SetViewAction([self] {
          if (self) self->InitBlockText();
        });
      break;
    }
  }
}

// Countdown

float BattleAnswerControl::Limit() const {
  if (_questionType == AnswerInput::Typing) return kTypingSeconds;
  if (_questionType == AnswerInput::Ordering) return kOrderingSeconds;
  return kChoiceSeconds;
}

void BattleAnswerControl::TimerPlay() {
  auto manager = BattleManager::main;
  if (manager) manager->SetTimerActive(false);
  // A countdown left running would add to ansTimer as well, and the time would pass twice as fast.
  StopCountdown();
  answering_ = true;
  // Remembered so that Conclude can tell whether the match has moved on to another question.
  buzzedQuestion_ = manager ? manager->QuizCount() : 0;
  countdown_ = StartCoroutine(Countdown());
}

// Does nothing once a verdict has been reached; the outcome is then left to Conclude. Clearing
// answering_ makes Judge ignore input that still arrives.
void BattleAnswerControl::ClaimLost() {
  if (!answering_) return;
  answering_ = false;
  StopCountdown();
  if (auto switcher = SwitchObject::main) switcher->SelectPowerHide(BattleManager::kAnswerView);
}

void BattleAnswerControl::StopCountdown() {
  if (countdown_ != 0) StopCoroutine(countdown_);
  countdown_ = 0;
}

engine::Routine BattleAnswerControl::Countdown() {
  ansTimer = 0;
  const double limit = Limit();
  // With a limit of 5 and ansTimer at 1.6, the text shows 3 and the fill is 0.68. CheckWard may
  // lower ansTimer between frames, which prolongs the loop.
  while (ansTimer < limit) {
    ansTimer += engine::Time::DeltaTime();
    SetText(_timerText, base::text::FormatInt(std::lround(limit - ansTimer)));
    if (_fillImage) _fillImage->fillAmount = static_cast<float>(1 - ansTimer / limit);
    co_await engine::NextFrame();
  }
  // The routine is ending by itself, so its id is dropped and StopCountdown will not try to stop
  // it later.
  countdown_ = 0;
  // The last frame usually steps past the limit, so the display is set to exactly zero.
  if (_fillImage) _fillImage->fillAmount = 0;
  SetText(_timerText, "0");
  PlaySe("quesfail");
  answering_ = false;
  Conclude(false);
}

// Verdict

void BattleAnswerControl::Judge(bool right) {
  // One outcome per buzz: whatever comes in after the verdict is ignored.
  if (!answering_) return;
  // Cleared before the effect opens, so taps during the effect cannot bring a second verdict.
  // Stopping the countdown likewise prevents a time-out on top of it.
  answering_ = false;
  if (_answerBtn) _answerBtn->interactable = false;
  StopCountdown();
  PlaySe(right ? "questrue" : "quesfail");
  auto self = engine::RefTo(this);
  PelbinExtensions::Open<PopupAnimEffect>(Popups::PopupAnimEffect, [self, right](engine::Ref<PopupAnimEffect> popup) {
    popup->Init(right ? "trueimage" : "falseimage", [self, right] {
      if (self) self->Conclude(right);
    });
  });
}

bool BattleAnswerControl::QuestionStillOpen() const {
  auto manager = BattleManager::main;
  if (!manager) return true;
  return !manager->IsTimerEnd() && !manager->IsWaitTime() && manager->QuizCount() == buzzedQuestion_;
}

void BattleAnswerControl::Conclude(bool right) {
  auto driver = PhotonScene::main;
  auto manager = BattleManager::main;
  // Read first, so that the calls below cannot influence the result.
  const bool open = QuestionStillOpen();
  // The answer right is released and the overlay hidden even when the question has already closed;
  // only the outcome is withheld.
  if (driver) driver->SetAnswer(false);
  if (auto switcher = SwitchObject::main) switcher->SelectPowerHide(BattleManager::kAnswerView);
  // The question was closed elsewhere (the other client's time-out) while this answer ran.
  if (!open) return;
  if (right) {
    if (manager) manager->SetTimerActive(false);
    if (driver) driver->Correct();
  } else {
    // A wrong answer sets the question clock going again, while a right one leaves it stopped.
    if (manager) manager->SetTimerActive(true);
    if (driver) driver->InCorrect();
    if (manager) manager->MissAnswer();
  }
  if (_answerBtn) _answerBtn->interactable = false;
}

void BattleAnswerControl::AnswerButton(int _i) {
  if (_i < 0 || static_cast<size_t>(_i) >= answers.size()) return;
  // Compared by text, because the shuffle has lost the original positions.
  Judge(trueAnswer == answers[static_cast<size_t>(_i)]);
}

// Letter typing

void BattleAnswerControl::PressKey(size_t key) {
  if (!answering_ || typed_.size() >= answerLetters_.size() || key >= _manualBtnText.size()) return;
  const auto& label = _manualBtnText[key];
  if (!label) return;
  // The label is read at the moment of the press, so this must come before UpdateManualPick
  // relabels the keys.
  typed_.push_back(label->text);
  std::string text;
  for (const auto& letter : typed_) text += letter;
  SetText(_manualText, text);
  CheckWard();
  _targetwards = static_cast<int>(typed_.size());
  UpdateManualPick();
}

void BattleAnswerControl::OnKey(const std::string& character) {
  if (_questionType != AnswerInput::Typing || !_manualanswerObj || !_manualanswerObj->ActiveInHierarchy() ||
      character.size() != 1)
    return;
  // The cast is needed because tolower is undefined for negative char values.
  const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  // The key showing the letter as typed comes first, then one showing it in the other case.
  for (const bool anyCase : {false, true}) {
    for (size_t i = 0; i < _manualBtn.size() && i < _manualBtnText.size(); ++i) {
      const auto& label = _manualBtnText[i];
      if (!label || label->text.size() != 1) continue;
      const bool shows = anyCase ? lower(label->text[0]) == lower(character[0]) : label->text == character;
      if (!shows) continue;
      const auto& key = _manualBtn[i];
      // Goes through the button's own click, so a typed letter takes the same path as a tap. The
      // first matching key ends the search even if it is disabled.
      if (key && key->interactable && key->IsActiveAndEnabled()) key->onClick.Invoke();
      return;
    }
  }
}

// A full-length word is judged as a whole; a shorter one fails at its first wrong letter, without
// waiting for the rest.
void BattleAnswerControl::CheckWard() {
  if (typed_.size() == answerLetters_.size()) {
    Judge(typed_ == answerLetters_);
    return;
  }
  for (size_t p = 0; p < typed_.size(); ++p) {
    if (typed_[p] != answerLetters_[p]) {
      Judge(false);
      return;
    }
  }
  // A correct letter gives back up to two seconds: 3.5 becomes 1.5 and 1.2 becomes 0, so the time
  // left never exceeds the limit.
  ansTimer = std::max(ansTimer - 2.0, 0.0);
}

void BattleAnswerControl::ResetWard() {
  typed_.clear();
  SetText(_manualText, "");
  _targetwards = 0;
  UpdateManualPick();
}

void BattleAnswerControl::UpdateManualPick() {
  pickwardsList.clear();
  if (typed_.size() >= answerLetters_.size() || _targetwards < 0 ||
      static_cast<size_t>(_targetwards) >= answerLetters_.size())
    return;
  const size_t keys = std::min(_manualBtn.size(), _manualBtnText.size());
  const auto right = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(keys)));
  // Goes in first so that RandomGetWard cannot deal the right letter a second time.
  pickwardsList.push_back(answerLetters_[static_cast<size_t>(_targetwards)]);
  auto self = engine::RefTo(this);
  for (size_t i = 0; i < keys; ++i) {
    if (!_manualBtn[i]) continue;
    // Listeners from the previous deal would otherwise pile up, and one tap would type several
    // letters.
    _manualBtn[i]->onClick.RemoveAllListeners();
    SetText(_manualBtnText[i], i == right ? pickwardsList.front() : RandomGetWard());
    _manualBtn[i]->onClick.AddListener([self, i] {
      if (self) self->PressKey(i);
    });
  }
}

// Draws again until the letter is not yet in pickwardsList, then records it. The loop ends only
// while a letter is left, so with a lowercase right letter there is room for 25 others.
std::string BattleAnswerControl::RandomGetWard() {
  std::string letter;
  do {
    letter = kLetters.substr(static_cast<size_t>(engine::Random::Range(0, static_cast<int>(kLetters.size()))), 1);
  } while (std::find(pickwardsList.begin(), pickwardsList.end(), letter) != pickwardsList.end());
  pickwardsList.push_back(letter);
  return letter;
}

// Word ordering

void BattleAnswerControl::InitBlockText() {
  // Passes a copy, so _blockWardsList keeps the words as Init split them.
  if (_battlesSelectQuestion) _battlesSelectQuestion->Init(std::vector<std::string>(_blockWardsList));
}

void BattleAnswerControl::BlockTrue(bool _isAnswer) { Judge(_isAnswer); }

// Cheat paper

void BattleAnswerControl::OpenCheat() {
  auto& record = SVC::PlayerData()->Main;
  if (!record || record->Coin <= 0) return;
  // The button's state also records that the paper was used for this question; Init enables it
  // again if a coin is left.
  if (_cheatButton && !_cheatButton->interactable) return;
  if (_cheatAnim) _cheatAnim->SetBool("IsOpen", true);
  PlaySe("usecheat");
  if (_cheatButton) _cheatButton->interactable = false;
  // The coin is taken before saving and before the header is refreshed, so both see the new
  // amount.
  record->Coin -= 1;
  SVC::PlayerData()->SavePlayerData();
  if (auto header = PlayerCore::Instance()) header->ReflashHeader();
  platform::analytics::Send("CheatPaper", {{"Consumption", 1}});
}
