#pragma once

#include <string>
#include <vector>

#include "core/entities/exam_entity.h"
#include "core/root/base_scene_controller.h"
#include "engine/anim/animator.h"
#include "engine/ui/graphic.h"
#include "frame/switch/switch_object.h"

class ExamSelectControl;
class ExamQuestionImageControl;
class ExamAnswerControl;
class ExamResultControl;

// The exam scene's controller: a run of the five questions of one exam in random order, each
// against a stopwatch with two warnings, then the result. Its view switcher shows 0 the exam
// list, 1 the question, 2 the how-to page and 3 the result.
class ExamManager : public BaseSceneController {
 public:
  static constexpr int kListView = 0;
  static constexpr int kQuestionView = 1;
  static constexpr int kHowToView = 2;
  static constexpr int kResultView = 3;
  static constexpr double kFirstWarning = 10.0;  // seconds left
  static constexpr double kSecondWarning = 5.2;  // seconds left

  // The live controller.
  static inline engine::Ref<ExamManager> main;

  engine::Ref<SwitchObject> switchobject;
  engine::Ref<ExamSelectControl> selectC;
  engine::Ref<ExamQuestionImageControl> questionImageC;
  engine::Ref<ExamAnswerControl> answerC;
  engine::Ref<ExamResultControl> resultC;
  ExamEntity _question;
  int SetExamNumber = 0;    // the run's grade
  int ChallengeNumber = 0;  // the run's exam index
  std::vector<int> _quizNumbers;
  std::vector<ExamEntity> _quisList;
  std::vector<bool> _quizIsCorrect;
  std::vector<float> _quizTimes;  // seconds taken by each answered or timed-out question
  int _quizPick = 0;
  float ExamLimitTime = 20;
  bool ExamBoost = false;
  bool IsTimer = false;
  engine::Ref<anim::Animator> _TimerAnim;
  int TimeCountEffectFlag = 0;
  double _examTimer = 0;  // seconds on the current question, summed exactly frame by frame
  engine::Ref<engine::GameObject> _examTimerObj;
  engine::Ref<ui::Text> _examTimerText;

  // Starts a run of exam `_i` with emptied run lists; an index that the master data does not
  // hold starts nothing.
  void SetQuestionNumber(int _i);
  // Shows question `_quiz` of the run; nothing past the run's list.
  void NextQuiz(int _quiz);
  // After an answer or a time-out: the next question, or the result after the fifth.
  void NextQuestion();
  // Whether an answer now counts: a run is on and has fewer than five answers.
  bool AcceptsAnswer() const;
  // A time-out of the current question counts as a wrong answer.
  void TimeUp();
  void TimerReset();
  // The warnings for `_time` seconds left.
  void CheckTimeCountFlag(double _time);
  // The same exam again for one life; without a life nothing happens.
  void RetryExam();
  // Records the run's last question as played and saves the progress one key per frame.
  void PlaySave();
  // Whole seconds (mod 60) and hundredths, truncated, as "ss.hh"; a negative time reads 0.
  static std::string getTimeString(float time);

  // Scene buttons, forwarded to the view switcher.
  void Next();
  void Prev();
  void Add(int _i);

 protected:
  void Awake() override;
  void Update() override;
  void OnLoadData() override;

 private:
  void ExamStopwatch();
  void ShowQuestion();
};
