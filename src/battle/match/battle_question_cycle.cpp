#include <array>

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
#include "frame/pelbin/pelbin_extensions.h"
#include "frame/sound/sound_manager.h"
#include "platform/log/log.h"
#include "platform/text/number_text.h"
#include "player/player_core.h"

// The cycle of each question: previous answer, announcement, clock start and the question's
// display and answer input; after it, the score board and the end test.

namespace {

std::string Int(long long value) { return platform::text::FormatInt(value); }

struct KindTexts {
  const char* banner;
  const char* title;
};
// Shown after "第" and the question number.
constexpr std::array<KindTexts, 5> kKindTexts{{{"問\n英訳問題", "問\u3000英訳問題"},
                                               {"問\n和訳問題", "問\u3000和訳問題"},
                                               {"問\n入力問題", "問\u3000入力問題"},
                                               {"問\n並び替え問題", "問\u3000並び替え問題"},
                                               {"問\nリスニング問題", "問\u3000リスニング問題"}}};

bool IsKind(int kind) { return kind >= 0 && kind < static_cast<int>(kKindTexts.size()); }

int KindOf(const std::vector<int>& kinds, int index) {
  return index >= 0 && static_cast<size_t>(index) < kinds.size() ? kinds[static_cast<size_t>(index)] : -1;
}

std::string Jp(const std::string& line) { return PlayerCore::ShikenJapaneseStringConversion(line, 1); }

void PlaySe(const std::string& name) {
  if (auto sound = SoundManager::Instance()) sound->PlaySe(name);
}

}  // namespace

void BattleManager::SetQuestionNumber(std::vector<int>& _targetNumber) {
  // An opponent who left during the presentation has already brought the result.
  if (matchOver_) {
    _targetNumber.clear();
    return;
  }
  for (auto& view : PhotonService::PlayerList) {
    if (!view) continue;
    if (view->IsLocalPlayer()) {
      if (_pName) _pName->text = MyName;
      if (_pScore) _pScore->text = "0P";
    } else {
      if (_eName) _eName->text = EnemyName;
      if (_eScore) _eScore->text = "0P";
    }
  }
  const auto master = SVC::MasterData()->MasterData;
  for (const int id : _targetNumber) {
    _quizNumbers.push_back(id);
    _quisList.push_back(master ? PelbinExtensions::GetData(master->ExamList, id) : ExamEntity{});
  }
  _targetNumber.clear();
  _quizPick = 0;
  _quizCount = 0;
  if (_matchHud) _matchHud->SetActive(true);
  NextQuiz(0);
}

void BattleManager::NextQuiz(int _quiz) {
  if (_quiz < 0 || static_cast<size_t>(_quiz) >= _quisList.size()) {
    platform::log::Warning("問題がありません: " + Int(_quiz));
    return;
  }
  _question = _quisList[static_cast<size_t>(_quiz)];
  _quizCount += 1;
  const auto self = engine::RefTo(this);
  if (switchobject) {
    switchobject->ClearSwitchAction();
    switchobject->AddSwitchAction(kQuestionView, [self, _quiz] {
      if (self) self->FillQuestion(_quiz);
    });
    switchobject->AddSwitchAction(kResultView, [self] {
      if (!self) return;
      if (self->resultC) self->resultC->Init();
      self->IsTimer = false;
    });
    switchobject->SelectPowerHide(kQuestionView);
  }
  if (!IsImageInit) {
    IsImageInit = true;
    PelbinExtensions::SetTextureAsync(_pImage, MyImagePath, {});
    PelbinExtensions::SetTextureAsync(_eImage, EnemyImagePath, {});
    PelbinExtensions::SetTextureAsync(_eWaitImage, EnemyImagePath, {});
  }
  NextQuizCoroutine = StartCoroutine(DelayShowQuestion(_quiz));
}

engine::Routine BattleManager::DelayShowQuestion(int _target) {
  if (_target != 0) {
    if (_NextQuestionAnim) _NextQuestionAnim->SetTrigger("IsPlay");
    if (_NextQuestionText) _NextQuestionText->text = "答え\n" + trueAnswer;
    co_await engine::Seconds(3);
  }
  if (_NextQuestionAnim) _NextQuestionAnim->SetTrigger("IsPlay");
  PlaySe("battlenext");
  const int kind = KindOf(battleAnswerTypelist, _target);
  if (IsKind(kind)) {
    const auto& texts = kKindTexts[static_cast<size_t>(kind)];
    if (_NextQuestionText) _NextQuestionText->text = "第" + Int(_quizCount) + texts.banner;
    if (questionImageC) questionImageC->SetTitle("第" + Int(_quizCount) + texts.title);
  }
  co_await engine::Seconds(3);

  _examTimer = 0;
  IsNextQuestion = false;
  IsWaitTime = false;
  IsBotBlockTime = true;
  IsTimer = true;
  IsTimerEnd = false;
  platform::log::Info("カウントスタート");
  if (_examTimerObj) _examTimerObj->SetActive(true);
  if (switchobject) switchobject->Switch(kQuestionView);
  co_await engine::Seconds(3);
  IsBotBlockTime = false;
}

void BattleManager::FillQuestion(int _quiz) {
  const int kind = KindOf(battleAnswerTypelist, _quiz);
  if (!IsKind(kind)) return;
  const ExamEntity& q = _question;
  const std::string cheat = q.Question + " は " + q.ExamTrueAnswer + "よ!";
  struct Fill {
    std::string trueAnswer, quesTrans, quesEng, sound, target;
    bool listening;
    std::string ques, ques2, ans1, ans2, ans3, truth;
    int input;
  };
  Fill f;
  switch (kind) {
    case 0:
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
           0};
      break;
    case 1:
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
           0};
      break;
    case 2:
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
           1};
      break;
    case 3:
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
           2};
      break;
    default:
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
           1};
      break;
  }
  trueAnswer = f.trueAnswer;
  if (questionImageC) {
    questionImageC->Init(q.ImagePath, f.quesTrans, f.quesEng, f.sound, _quizCount, f.target, f.listening);
    questionImageC->SetTitle("第" + Int(_quizCount) + kKindTexts[static_cast<size_t>(kind)].title);
  }
  if (answerC) answerC->Init(f.ques, f.ques2, f.ans1, f.ans2, f.ans3, f.truth, cheat, f.input);
}

void BattleManager::NextQuestion() {
  if (matchOver_) return;
  if (_AnswerBtn) _AnswerBtn->interactable = false;
  _examTimer = 0;
  IsTimer = false;
  IsTimerEnd = false;
  IsNextQuestion = false;
  IsWaitTime = true;
  IsBotBlockTime = true;
  IsMissAnswer = false;
  SetAnswerObj(false, "");
  // The closed question's clock is not shown again until the next one starts.
  if (_examTimerObj) _examTimerObj->SetActive(false);

  ShowScores();
  const int n = PhotonScene::main ? PhotonScene::main->GetQuestionCount() : 0;
  const bool gameEnd = PhotonScene::main && PhotonScene::main->IsGameEnd;
  if ((MyPoint != EnemyPoint && n > 9) || gameEnd) {
    OpenResult();
    return;
  }
  if (MyPoint == EnemyPoint && n >= 10) platform::log::Info("サドンデスへ突入します");
  // Still tied with no question left: a draw.
  if (static_cast<size_t>(_quizPick) + 1 >= _quizNumbers.size()) {
    platform::log::Info("問題が尽きたため引き分けで終わります");
    OpenResult();
    return;
  }
  _quizPick += 1;
  NextQuiz(_quizPick);
}

void BattleManager::OpenResult() {
  matchOver_ = true;
  PowerEndCoroutine();
  if (_matchHud) _matchHud->SetActive(false);
  if (switchobject) switchobject->Switch(kResultView);
  SetAnswerObj(false, "");
}
