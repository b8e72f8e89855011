/*
 * Runs the practice scene: it builds the lists once, opens a question with shuffled choices, and
 * moves on to the result, the next question or the exam scene. SetQuestionNumber is the centre,
 * and quick jump, retry and next all end there. It copies the row into _question, prepares the
 * texts, and registers one action for the question view and one for the result view before it
 * switches. The actions carry their own copies of the texts, but read IsCorrect and the answer
 * time only when they run, since neither is known at opening.
 */
#include "study/exercises/exercises_manager.h"

#include <algorithm>
#include <vector>

#include "base/log/log.h"
#include "base/reset/global_reset.h"
#include "base/text/number_text.h"
#include "core/master/game_master.h"
#include "core/root/game_manager.h"
#include "core/services/master_data_service.h"
#include "core/services/player_data_service.h"
#include "core/services/scene_service.h"
#include "core/services/scenes.h"
#include "engine/random.h"
#include "player/player_core.h"
#include "study/exercises/answer_control.h"
#include "study/exercises/practice_numbering.h"
#include "study/exercises/question_image_control.h"
#include "study/exercises/result_control.h"
#include "study/exercises/select_class_control.h"
#include "study/exercises/select_control.h"

namespace {

constexpr const char* kInstruction = "3択問題\n（　　　）に入る和訳を選べ";

// What one opened question shows on its question screen and its result.
struct QuestionSheet {
  // Index 0, 1 and 2 here belong to the letters A, B and C below, whatever position the choice had
  // in the master data.
  std::vector<std::string> answerList;  // the choices in their shuffled order
  std::string judA, judB, judC;
  std::string comA, comB, comC;
  std::string questionCommentary, questionCommentary2;
};

}  // namespace

void ExercisesManager::Awake() {
  BaseSceneController::Awake();
  main = engine::RefTo(this);
}

// Start and OnLoadData may come in either order. Each one tries to build, and the attempt that
// finds both conditions met does the work.
void ExercisesManager::Start() {
  started_ = true;
  BuildListsWhenReady();
}

void ExercisesManager::OnLoadData() { BuildListsWhenReady(); }

void ExercisesManager::BuildListsWhenReady() {
  if (!started_ || listsBuilt_ || !SVC::MasterData()->IsInitedMasterData()) return;
  // Set before the building starts, so that a further call cannot build the lists a second time.
  listsBuilt_ = true;
  if (selectClassC) selectClassC->CreateLevel();
  // The jump comes after the level list is made, so the requested question ends up as the view on
  // show.
  QuickJump();
}

void ExercisesManager::ViewQuestion(int _level) {
  if (switchobject) switchobject->Switch(kQuestionListView);
  if (selectC) selectC->CreateQuestion(_level);
}

void ExercisesManager::SwitchHeader(bool _b) {
  if (_headerObj) _headerObj->SetActive(_b);
  if (_hutterObj) _hutterObj->SetActive(!_b);
}

void ExercisesManager::QuickJump() {
  auto header = PlayerCore::Instance();
  // Zero means that no question was asked for.
  if (!header || header->ExerQuickJump == 0) return;
  SetQuestionNumber(header->ExerQuickJump);
  // Cleared even when the id had no row, so a request is tried once and not repeated on the next
  // visit.
  header->ExerQuickJump = 0;
}

void ExercisesManager::SetQuestionNumber(int _i) {
  using base::text::FormatInt;
  const auto master = SVC::MasterData()->MasterData;
  if (!master || !switchobject) {
    base::log::Warning("演習問題を開けません: マスターデータか画面がありません");
    return;
  }
  const auto& list = master->QuestionList;
  // The row is looked up by its id and not by its place in the list, so the order of the rows does
  // not matter here.
  const auto row = std::find_if(list.begin(), list.end(), [_i](const QuestionEntity& q) { return q.Id == _i; });
  if (_i < 1 || row == list.end()) {
    base::log::Warning("演習問題がありません: " + FormatInt(_i));
    return;
  }
  // All checks lie above this line, so a failed opening leaves the former question in place for
  // retry and next.
  _question = *row;
  if (_questionText)
    _questionText->text =
        FormatInt(_question.Level) + "級 " + FormatInt(practice::PositionInLevel(_question.Id)) + "問目";
  // Every opening adds two actions, so those of the former question have to go first, or they
  // would run along with the new ones.
  switchobject->ClearSwitchAction();

  QuestionSheet sheet;
  std::vector<std::string> explanations;
  // Draws without putting back: each round takes one of the remaining positions and erases it. If
  // the first pick is index 1, position 1 is used and {0, 2} remains; a second pick of index 1
  // then takes position 2, and position 0 comes last, giving the order 1, 2, 0. The range ends at
  // the current size, which must stay exclusive because the pick is used as an index.
  std::vector<int> positions{0, 1, 2};
  while (!positions.empty()) {
    const auto pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(positions.size())));
    sheet.answerList.push_back(GetAnswer(_question, positions[pick]));
    // Pushed in the same round as the choice, so both vectors share one order and each explanation
    // stays with its choice.
    explanations.push_back(GetResult(_question, positions[pick]));
    positions.erase(positions.begin() + static_cast<std::ptrdiff_t>(pick));
  }

  const auto self = engine::RefTo(this);
  // A copy for the actions, which run later and must not depend on what _question holds by then.
  const QuestionEntity question = _question;
  switchobject->AddSwitchAction(kQuestionView, [self, question, answers = sheet.answerList] {
    auto* manager = self.Get();
    if (!manager) return;
    if (manager->questionImageC)
      manager->questionImageC->Init(question.ImagePath, question.SoundPath, question.Question_Trans,
                                    question.Question_Eng, question.QuestionTarget);
    if (manager->answerC)
      manager->answerC->Init(kInstruction, question.Question_Trans, answers[0], answers[1], answers[2],
                             question.TrueAnswer);
  });

  // The marks are worked out from the shuffled text and not from a position, so the shuffle needs
  // no record of where the right answer went.
  sheet.judA = JudgeSelect(sheet.answerList[0], _question.TrueAnswer) + " A";
  sheet.judB = JudgeSelect(sheet.answerList[1], _question.TrueAnswer) + " B";
  sheet.judC = JudgeSelect(sheet.answerList[2], _question.TrueAnswer) + " C";
  sheet.comA = SplitAnswer(explanations[0]);
  sheet.comB = SplitAnswer(explanations[1]);
  sheet.comC = SplitAnswer(explanations[2]);
  sheet.questionCommentary = PlayerCore::ShikenJapaneseStringConversion(_question.Result_Trans, 1);
  sheet.questionCommentary2 = _question.Result_Eng;

  // The marks and explanations were fixed at opening, while IsCorrect and the seconds are read
  // through the manager when the result is shown.
  switchobject->AddSwitchAction(kResultView, [self, question, sheet] {
    auto* manager = self.Get();
    if (!manager) return;
    if (manager->resultC) {
      manager->resultC->Init(manager->IsCorrect, question.ImagePath, sheet.judA, sheet.judB, sheet.judC, sheet.comA,
                             sheet.comB, sheet.comC, sheet.questionCommentary, sheet.questionCommentary2,
                             question.Comment);
      if (manager->answerC) manager->resultC->ShowAnswerTime(manager->answerC->AnswerSeconds());
    }
    if (auto header = PlayerCore::Instance()) header->ExercisesCount += 1;
  });
  // Comes last because the action that fills the question view must already be registered when the
  // view is switched to.
  switchobject->Switch(kQuestionView);
}

void ExercisesManager::NextQuestion() {
  const auto master = SVC::MasterData()->MasterData;
  if (!master) return;
  // Compares the id with the number of rows, so it relies on ids that run from 1 without gaps.
  // With 200 rows, id 199 leads to question 200, and id 200 leads to the exam scene.
  if (_question.Id >= static_cast<int>(master->QuestionList.size())) {
    SVC::Scene()->LoadScene(Scenes::Exam);
    return;
  }
  SetQuestionNumber(_question.Id + 1);
}

void ExercisesManager::RetryQuestion() { SetQuestionNumber(_question.Id); }

void ExercisesManager::PlaySave() {
  auto playerData = SVC::PlayerData();
  auto& played = playerData->UnlockItemList;
  const int id = _question.Id;
  // A question already recorded is neither added again nor saved again, so replaying it costs no
  // write.
  if (std::any_of(played.begin(), played.end(), [id](const auto& item) { return item.Id == id; })) return;
  base::log::Info("進行状況のセーブを行います");
  played.emplace_back(id);
  base::log::Info("解放数:" + base::text::FormatInt(static_cast<long long>(played.size())));
  // The completion keeps the service alive until the last key is written.
  StartCoroutine(playerData->SavePlayerDataAsync([playerData] { base::log::Info("進行状況のセーブが完了しました"); }));
}

// The texts must match exactly, spaces included. The right mark carries a colour tag, so the text
// that shows it needs rich text.
std::string ExercisesManager::JudgeSelect(const std::string& _ans, const std::string& _true) {
  return _ans == _true ? "<color=#ff4500>○</color>" : "× ";
}

std::string ExercisesManager::GetAnswer(const QuestionEntity& _ent, int _num) {
  switch (_num) {
    case 0: return _ent.Answer1;
    case 1: return _ent.Answer2;
    case 2: return _ent.Answer3;
    default: return "";
  }
}

std::string ExercisesManager::GetResult(const QuestionEntity& _ent, int _num) {
  switch (_num) {
    case 0: return _ent.Result_Answer1;
    case 1: return _ent.Result_Answer2;
    case 2: return _ent.Result_Answer3;
    default: return "";
  }
}

// For "a b c" the result is "a\nb c ", with a space left at the end. A text without a space gains
// only the line break, and an empty one becomes a lone line break. Two spaces in a row give an
// empty part, so "a  b" becomes "a\n b ".
std::string ExercisesManager::SplitAnswer(const std::string& _str) {
  std::string out;
  size_t from = 0;
  bool first = true;
  while (true) {
    const size_t space = _str.find(' ', from);
    const std::string part = _str.substr(from, space == std::string::npos ? std::string::npos : space - from);
    out += part + (first ? "\n" : " ");
    first = false;
    if (space == std::string::npos) return out;
    // May equal the length when the text ends in a space; substr allows that and yields one last
    // empty part.
    from = space + 1;
  }
}

void ExercisesManager::Next(int _num) {
  if (!switchobject) return;
  if (_num == -1)
    switchobject->Next();
  else
    switchobject->Switch(_num);
}

void ExercisesManager::Add(int _i) {
  if (switchobject) switchobject->Add(_i);
}

void ExercisesManager::Prev() {
  if (switchobject) switchobject->Prev();
}

namespace {
// The static reference would otherwise outlive the scene's state across a global reset.
const base::GlobalReset kReset{base::ResetPhase::State, [] { ExercisesManager::main = {}; }};
}  // namespace
