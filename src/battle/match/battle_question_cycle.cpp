/*
 * Runs a match as a chain of timed questions. SetQuestionNumber turns the ids into stored
 * questions, NextQuiz takes one of them and starts DelayShowQuestion, and that routine announces
 * it, starts the clock and switches to the question view, whose switch action calls FillQuestion.
 * NextQuestion closes the question and either goes back to NextQuiz with the next index or opens
 * the result. One zero-based index picks both the question and its kind, and matchOver_ stops the
 * chain once the result has been opened.
 */
#include <array>
#include <optional>

#include "base/log/log.h"
#include "base/text/number_text.h"
#include "battle/answer/answer_input.h"
#include "battle/answer/battle_answer_control.h"
#include "battle/match/battle_manager.h"
#include "battle/question/battle_question_image_control.h"
#include "battle/result/battle_result_control.h"
#include "battle_net/photon_scene.h"
#include "battle_net/photon_service.h"
#include "battle_net/player_photon_view.h"
#include "core/master/game_master.h"
#include "core/root/game_manager.h"
#include "core/services/master_data_service.h"
#include "core/text/int_text.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "frame/sound/play_se.h"
#include "frame/sound/sound_manager.h"
#include "player/player_core.h"

// The cycle of each question: previous answer, announcement, clock start and the question's
// display and answer input; after it, the score board and the end test.

namespace {

using texts::Int;

// The banner breaks the line after the number, the title keeps to one line: question 3 of the
// first kind reads 第3問 above 英訳問題 in the banner.
struct KindTexts {
  const char* banner;
  const char* title;
};
// Shown after "第" and the question number, in the order of the kinds.
constexpr std::array<KindTexts, 5> kKindTexts{{{"問\n英訳問題", "問\u3000英訳問題"},
                                               {"問\n和訳問題", "問\u3000和訳問題"},
                                               {"問\n入力問題", "問\u3000入力問題"},
                                               {"問\n並び替え問題", "問\u3000並び替え問題"},
                                               {"問\nリスニング問題", "問\u3000リスニング問題"}}};

// The lookup is unchecked, so the kind's number must be 0 to 4 and the table must grow with the
// enum.
const KindTexts& TextsOf(QuestionKind kind) { return kKindTexts[static_cast<size_t>(kind)]; }

// The kinds are a list of their own beside the questions, so an index that fits one need not fit
// the other. Without a kind the announcement keeps its old text and FillQuestion does nothing.
std::optional<QuestionKind> KindOf(const std::vector<QuestionKind>& kinds, int index) {
  if (index < 0 || static_cast<size_t>(index) >= kinds.size()) return std::nullopt;
  return kinds[static_cast<size_t>(index)];
}

std::string Jp(const std::string& line) { return PlayerCore::ShikenJapaneseStringConversion(line, 1); }

using sound::PlaySe;

}  // namespace

void BattleManager::SetQuestionNumber(std::vector<int>& _targetNumber) {
  // An opponent who left during the presentation has already brought the result.
  if (matchOver_) {
    // Emptied on this path too, so the caller finds the list used up either way.
    _targetNumber.clear();
    return;
  }
  for (auto& view : PhotonService::PlayerList) {
    if (!view) continue;
    if (view->IsLocalPlayer()) {
      if (views_._pName) views_._pName->text = myName_;
      if (views_._pScore) views_._pScore->text = "0P";
    } else {
      if (views_._eName) views_._eName->text = enemyName_;
      if (views_._eScore) views_._eScore->text = "0P";
    }
  }
  const auto master = SVC::MasterData()->MasterData;
  for (const int id : _targetNumber) {
    quizNumbers_.push_back(id);
    // Without master data an empty question is stored for the id. That keeps quizNumbers_ and
    // quisList_ in step: NextQuestion tests for the end on the first, NextQuiz checks its index on
    // the second.
    quisList_.push_back(master ? PelbinExtensions::GetData(master->ExamList, id) : ExamEntity{});
  }
  _targetNumber.clear();
  quizPick_ = 0;
  quizCount_ = 0;
  if (views_._matchHud) views_._matchHud->SetActive(true);
  NextQuiz(0);
}

void BattleManager::NextQuiz(int _quiz) {
  if (_quiz < 0 || static_cast<size_t>(_quiz) >= quisList_.size()) {
    base::log::Warning("問題がありません: " + Int(_quiz));
    return;
  }
  question_ = quisList_[static_cast<size_t>(_quiz)];
  // The number shown to the player counts from 1: index 0 is announced as 第1問.
  quizCount_ += 1;
  const auto self = engine::RefTo(this);
  if (views_.switchobject) {
    // The actions are registered anew for each question because the first one captures its index.
    views_.switchobject->ClearSwitchAction();
    // Runs at a later switch, when the manager may be gone, hence the reference that is tested
    // before use.
    views_.switchobject->AddSwitchAction(kQuestionView, [self, _quiz] {
      if (self) self->FillQuestion(_quiz);
    });
    views_.switchobject->AddSwitchAction(kResultView, [self] {
      if (!self) return;
      if (self->views_.resultC) self->views_.resultC->Init();
      self->isTimer_ = false;
    });
    views_.switchobject->SelectPowerHide(kQuestionView);
  }
  // The portraits stay the same through the match, so they are requested with the first question
  // and not again.
  if (!isImageInit_) {
    isImageInit_ = true;
    PelbinExtensions::SetTextureAsync(views_._pImage, myImagePath_, {});
    PelbinExtensions::SetTextureAsync(views_._eImage, enemyImagePath_, {});
    PelbinExtensions::SetTextureAsync(views_._eWaitImage, enemyImagePath_, {});
  }
  nextQuizCoroutine_ = StartCoroutine(DelayShowQuestion(_quiz));
}

// Question 0 starts its clock after 3 s, a later one after 6 s, because the previous answer is
// shown first.
engine::Routine BattleManager::DelayShowQuestion(int _target) {
  if (_target != 0) {
    if (views_._NextQuestionAnim) views_._NextQuestionAnim->SetTrigger("IsPlay");
    // trueAnswer_ still belongs to the closed question here; FillQuestion replaces it after the
    // switch below.
    if (views_._NextQuestionText) views_._NextQuestionText->text = "答え\n" + trueAnswer_;
    co_await engine::Seconds(3);
  }
  if (views_._NextQuestionAnim) views_._NextQuestionAnim->SetTrigger("IsPlay");
  PlaySe("battlenext");
  if (const auto kind = KindOf(battleAnswerTypelist_, _target)) {
    const auto& texts = TextsOf(*kind);
    if (views_._NextQuestionText) views_._NextQuestionText->text = "第" + Int(quizCount_) + texts.banner;
    if (views_.questionImageC) views_.questionImageC->SetTitle("第" + Int(quizCount_) + texts.title);
  }
  co_await engine::Seconds(3);

  // The clock state is complete before the view switches, so what runs on the switch already finds
  // the question open.
  examTimer_ = 0;
  isNextQuestion_ = false;
  isWaitTime_ = false;
  isBotBlockTime_ = true;
  isTimer_ = true;
  isTimerEnd_ = false;
  base::log::Info("カウントスタート");
  if (views_._examTimerObj) views_._examTimerObj->SetActive(true);
  if (views_.switchobject) views_.switchobject->Switch(kQuestionView);
  // The clock is running during this wait: the AI opponent stays blocked for the question's first
  // 3 s, which leaves the player a head start.
  co_await engine::Seconds(3);
  isBotBlockTime_ = false;
}

// Picks the texts by kind into one Fill, then hands the first group to the question panel and the
// second to the answer panel.
void BattleManager::FillQuestion(int _quiz) {
  const auto kind = KindOf(battleAnswerTypelist_, _quiz);
  if (!kind) return;
  const ExamEntity& q = question_;
  const std::string cheat = q.Question + " は " + q.ExamTrueAnswer + "よ!";
  // Filled by position below, so a field that is moved or added must be moved or added in each
  // case too. The panel colours target where it occurs in quesTrans.
  struct Fill {
    std::string trueAnswer, quesTrans, quesEng, sound, target;
    bool listening;
    std::string ques, ques2, ans1, ans2, ans3, truth;
    AnswerInput input;
  };
  Fill f;
  switch (*kind) {
    case QuestionKind::ChooseEnglish:
      f = {q.ExamTrueAnswer,
           Jp(q.Question_Trans),
           q.Question_Eng,
           q.SoundPath,
           q.Answer1_2,
           false,
           "英訳問題\n（　　　）に入る英訳を選べ",
           q.Question_Eng,
           q.ExamAnswer1,
           q.ExamAnswer2,
           q.ExamAnswer3,
           q.ExamTrueAnswer,
           AnswerInput::Choice};
      break;
    // The languages swap places: the English sentence goes into quesTrans, so that ExamAnswer1 is
    // coloured in it, and the options come from the fields ending in _2.
    case QuestionKind::ChooseMeaning:
      f = {q.TrueAnswer_2,
           q.Question_Eng_2,
           Jp(q.Question_Trans_2),
           q.SoundPath,
           q.ExamAnswer1,
           false,
           "和訳問題\n（　　　）に入る和訳を選べ",
           Jp(q.Question_Trans_2),
           q.Answer1_2,
           q.Answer2_2,
           q.Answer3_2,
           q.TrueAnswer_2,
           AnswerInput::Choice};
      break;
    // Same texts as ChooseEnglish except for the heading; the input mode makes the difference.
    case QuestionKind::Typing:
      f = {q.ExamTrueAnswer,
           Jp(q.Question_Trans),
           q.Question_Eng,
           q.SoundPath,
           q.Answer1_2,
           false,
           "入力問題\n（　　　）に入る単語を入力せよ",
           q.Question_Eng,
           q.ExamAnswer1,
           q.ExamAnswer2,
           q.ExamAnswer3,
           q.ExamTrueAnswer,
           AnswerInput::Typing};
      break;
    // The answer is the whole sentence, and BlockSplit takes the place of the first option.
    case QuestionKind::Ordering:
      f = {q.Question_Eng_2,
           Jp(q.Question_Trans),
           "英訳を完成させよ",
           q.SoundPath,
           q.Answer1_2,
           false,
           "並び替え問題\n英訳を完成させよ",
           Jp(q.Question_Trans),
           q.BlockSplit,
           q.ExamAnswer2,
           q.ExamAnswer3,
           q.Question_Eng_2,
           AnswerInput::Ordering};
      break;
    // The clip comes from ListeningSE instead of SoundPath, and fixed headings stand where the
    // sentences would give the word away.
    case QuestionKind::Listening:
      f = {q.ExamTrueAnswer,
           "リスニング問題",
           "単語を入力せよ",
           q.ListeningSE,
           q.Answer1_2,
           true,
           "リスニング問題\n単語を入力せよ",
           "",
           q.ExamTrueAnswer,
           q.ExamAnswer2,
           q.ExamAnswer3,
           q.ExamTrueAnswer,
           AnswerInput::Typing};
      break;
  }
  trueAnswer_ = f.trueAnswer;
  if (views_.questionImageC) {
    views_.questionImageC->Init(q.ImagePath, f.quesTrans, f.quesEng, f.sound, quizCount_, f.target, f.listening);
    views_.questionImageC->SetTitle("第" + Int(quizCount_) + TextsOf(*kind).title);
  }
  if (views_.answerC) views_.answerC->Init(f.ques, f.ques2, f.ans1, f.ans2, f.ans3, f.truth, cheat, f.input);
}

void BattleManager::NextQuestion() {
  if (matchOver_) return;
  // Stays off through the announcements; the question panel's Init turns it on again.
  if (views_._AnswerBtn) views_._AnswerBtn->interactable = false;
  examTimer_ = 0;
  isTimer_ = false;
  isTimerEnd_ = false;
  isNextQuestion_ = false;
  isWaitTime_ = true;
  isBotBlockTime_ = true;
  isMissAnswer_ = false;
  SetAnswerObj(false, "");
  // The closed question's clock is not shown again until the next one starts.
  if (views_._examTimerObj) views_._examTimerObj->SetActive(false);

  ShowScores();
  // Without a PhotonScene the count is 0 and gameEnd is false, so the match can then end only by
  // running out of questions.
  const int n = PhotonScene::main ? PhotonScene::main->GetQuestionCount() : 0;
  const bool gameEnd = PhotonScene::main && PhotonScene::main->IsGameEnd;
  // A lead ends the match from the 10th question on: at n = 10 different scores open the result,
  // equal ones go on, and the first later question that leaves them different ends it. IsGameEnd
  // ends it whatever the score.
  if ((myPoint_ != enemyPoint_ && n > 9) || gameEnd) {
    OpenResult();
    return;
  }
  if (myPoint_ == enemyPoint_ && n >= 10) base::log::Info("サドンデスへ突入します");
  // Still tied with no question left: a draw.
  if (static_cast<size_t>(quizPick_) + 1 >= quizNumbers_.size()) {
    // quizPick_ counts from 0: with 12 ids it is 11 at the last question, and index 12 would lie
    // past the list.
    base::log::Info("問題が尽きたため引き分けで終わります");
    OpenResult();
    return;
  }
  quizPick_ += 1;
  NextQuiz(quizPick_);
}

void BattleManager::OpenResult() {
  // Set first, so that a later NextQuestion or SetQuestionNumber returns at once instead of
  // starting a question over the result.
  matchOver_ = true;
  PowerEndCoroutine();
  if (views_._matchHud) views_._matchHud->SetActive(false);
  if (views_.switchobject) views_.switchobject->Switch(kResultView);
  SetAnswerObj(false, "");
}
