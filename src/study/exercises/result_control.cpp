/*
 * Fills the result screen after an answer and decides where the player goes from there. Init
 * clears the old texts and pictures, writes the new ones, plays the sound and the answer popup,
 * opens the judgement page and saves the play through the ExercisesManager. The buttons then lead
 * on: SwitchObj turns the page, RetryQuestion goes through an ad when the ad service exists, and
 * NextQuestion compares the question's rank with the player's Exp to choose between the next
 * question and the exam offer.
 */
#include "study/exercises/result_control.h"

#include "base/log/log.h"
#include "base/text/number_text.h"
#include "core/root/game_manager.h"
#include "core/services/player_data_service.h"
#include "core/services/scene_service.h"
#include "core/services/scenes.h"
#include "frame/layout/view_helpers.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "frame/popup/popup_animation.h"
#include "frame/sound/sound_manager.h"
#include "player/ad_core.h"
#include "player/player_core.h"
#include "study/exercises/exercises_manager.h"
#include "study/exercises/exercises_popups_gui.h"
#include "study/exercises/popup_exam_challenge.h"
#include "study/exercises/practice_numbering.h"
#include "study/exercises/practice_text.h"

namespace {

constexpr const char* kTextureFolder = "Assets/AddressResorce/Texture/";

using screen_layout::SetShown;
using screen_layout::SetText;

}  // namespace

// The answer time is emptied too, so ShowAnswerTime has to be called after Init for its text to
// stay.
void ResultControl::Clear() {
  for (const auto* text : {&_selectJudgeA, &_selectJudgeB, &_selectJudgeC, &_selectCommentaryA, &_selectCommentaryB,
                           &_selectCommentaryC, &_questionCommentary, &_questionCommentary2, &_commentText, &_timeText})
    SetText(*text, "");
  if (_resultImage) _resultImage->sprite = nullptr;
  if (_resultjudge) _resultjudge->sprite = nullptr;
}

void ResultControl::Init(bool _b, const std::string& _imagePath, const std::string& _judgeA, const std::string& _judgeB,
                         const std::string& _judgeC, const std::string& _commentaryA, const std::string& _commentaryB,
                         const std::string& _commentaryC, const std::string& _questionC, const std::string& _questionC2,
                         const std::string& _comment) {
  if (auto header = PlayerCore::Instance()) header->SwitchHeader(true);
  SetShown(_resultButton, true);
  SetShown(_answerButton, false);
  // SwitchObj below flips this to true, so a new result opens on the judgement page whichever page
  // was left open before.
  switchResult = false;

  Clear();
  SetText(_selectJudgeA, _judgeA);
  SetText(_selectJudgeB, _judgeB);
  SetText(_selectJudgeC, _judgeC);
  SetText(_selectCommentaryA, _commentaryA);
  SetText(_selectCommentaryB, _commentaryB);
  SetText(_selectCommentaryC, _commentaryC);
  SetText(_questionCommentary, _questionC);
  SetText(_questionCommentary2, _questionC2);
  SetText(_commentText, _comment);

  PelbinExtensions::SetTextureAsync(_resultImage, kTextureFolder + _imagePath + ".png", nullptr);
  // A retry is offered only after a wrong answer.
  SetShown(_retryB, !_b);
  SetShown(_nextB, true);
  PelbinExtensions::SetTextureAsync(_resultjudge, _b ? "trueimage" : "falseimage", nullptr);
  if (auto sound = SoundManager::Instance()) sound->PlaySe(_b ? "questrue" : "quesfail");
  OpenAnswerAnimation(_b);
  SwitchObj();
  if (auto manager = ExercisesManager::main) manager->PlaySave();
}

void ResultControl::OpenAnswerAnimation(bool right) {
  // The templates are registered before Open asks for one of them by its popup id.
  RegisterExercisesPopupTemplates();
  // When no picture can be picked the path falls back to an empty string, and the popup still
  // opens with its mark and caption.
  const std::string picture = PelbinExtensions::GetRandom(right ? rightSpritePaths : wrongSpritePaths).value_or("");
  PelbinExtensions::Open<PopupAnimation>(Popups::PopupAnim1, [right, picture](engine::Ref<PopupAnimation> popup) {
    popup->Init(picture, right ? "trueimage" : "falseimage",
                right ? "<color=#ff6347>正解!</color>" : "<color=#4169e1>不正解.</color>", nullptr);
  });
}

void ResultControl::ShowAnswerTime(double seconds) { SetText(_timeText, practice::FormatAnswerTime(seconds)); }

void ResultControl::SwitchObj() {
  // The one flag drives both pages and both arrows, so exactly one page is asked to show at a
  // time.
  switchResult = !switchResult;
  SetShown(_resultSelect, switchResult);
  SetShown(_resultRightArrow, switchResult);
  SetShown(_resultExplanation, !switchResult);
  SetShown(_resultLeftArrow, !switchResult);
}

void ResultControl::NextQuestion() {
  auto manager = ExercisesManager::main;
  if (!manager) return;
  const int rank = GetRank(manager->_question.Id);
  // Question 5 has rank 1: with Exp 0 the exam for grade 100 is offered, with Exp 1 play goes on.
  // Questions 1 to 4 have rank 0 and pass with Exp 0.
  if (rank <= SVC::PlayerData()->Main->Exp) {
    manager->NextQuestion();
    return;
  }
  RegisterExercisesPopupTemplates();
  PelbinExtensions::Open<PopupExamChallenge>(Popups::PopupExamChallenge, [rank](engine::Ref<PopupExamChallenge> popup) {
    popup->Init(
        base::text::FormatInt(practice::kFirstGrade + 1 - rank),
        [rank] {
          // Stored before the scene change, while this callback still runs, so the chosen level is
          // set when the exam scene loads.
          if (auto header = PlayerCore::Instance()) header->ExamChallengeLevel = rank;
          SVC::Scene()->LoadScene(Scenes::Exam);
        },
        [] { SVC::Scene()->LoadScene(Scenes::Home); });
  });
}

void ResultControl::RetryQuestion() {
  auto retry = [] {
    // The manager is looked up when the retry runs, which may be later than the click if an ad
    // comes first.
    if (auto manager = ExercisesManager::main) manager->RetryQuestion();
  };
  if (auto ads = AdCore::Instance())
    ads->ShowInterstitial("RetryExercises", retry);
  else
    retry();
}

int ResultControl::GetRank(int _questionNum) {
  // Integer division, so the rank rises at the last question of a level: 4 gives 0, 5 to 9 give 1,
  // 10 gives 2.
  const int rank = _questionNum / practice::kQuestionsPerLevel;
  base::log::Info("RNUM" + base::text::FormatInt(rank));
  return rank;
}
