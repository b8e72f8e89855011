#pragma once

#include <string>
#include <vector>

#include "core/entities/bot_entity.h"
#include "core/entities/exam_entity.h"
#include "core/root/base_scene_controller.h"
#include "frame/switch/switch_object.h"
#include "platform/anim/animator.h"
#include "platform/engine/routine.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"

class BattleQuestionImageControl;
class BattleAnswerControl;
class BattleResultControl;

// The Battle scene's controller: the AI opponent of the scene, the tutorial, and the cycle of
// each question (previous answer, announcement, the 20 s clock, the question's display and
// answer input), the score board, sudden death and the result. Its view switcher shows 0 the
// lobby, 1 the question, 2 the answer overlay and 3 the result.
class BattleManager : public BaseSceneController {
 public:
  static constexpr int kLobbyView = 0;
  static constexpr int kQuestionView = 1;
  static constexpr int kAnswerView = 2;
  static constexpr int kResultView = 3;
  static constexpr int kPointMarkers = 10;

  static inline engine::Ref<BattleManager> main;

  engine::Ref<SwitchObject> switchobject;
  engine::Ref<BattleQuestionImageControl> questionImageC;
  engine::Ref<BattleAnswerControl> answerC;
  engine::Ref<BattleResultControl> resultC;
  // The score board, clock and banners: shown from the first question until the result.
  engine::Ref<engine::GameObject> _matchHud;

  ExamEntity _question;
  std::vector<int> _quizNumbers;
  std::vector<ExamEntity> _quisList;
  int _quizPick = 0;
  float ExamLimitTime = 20;
  bool IsTimer = false;
  bool IsTimerEnd = false;
  bool IsNextQuestion = false;
  double _examTimer = 0;  // summed exactly frame by frame
  double _examAnimTimer = 0;
  engine::Ref<engine::GameObject> _examTimerObj;
  engine::Ref<ui::Text> _examTimerText;
  engine::Ref<ui::Image> _TimerImage;
  int _quizCount = 0;
  engine::Ref<engine::GameObject> IsAnswerObj;  // the banner: another player is answering
  engine::Ref<ui::Button> _AnswerBtn;           // the buzz button
  bool IsMissAnswer = false;
  engine::Ref<ui::Text> _IsAnswerText;
  std::vector<int> battleAnswerTypelist;
  engine::Ref<ui::Text> _pName, _pScore, _eName, _eScore;
  engine::Ref<ui::Image> _pImage, _eImage, _eWaitImage;
  std::vector<engine::Ref<engine::GameObject>> _pScoreObj, _eScoreObj;
  std::string trueAnswer;
  engine::Ref<anim::Animator> _NextQuestionAnim;  // trigger "IsPlay"
  engine::Ref<ui::Text> _NextQuestionText;
  std::string MyName, MyImagePath;
  int MyPoint = 0;
  std::string EnemyName, EnemyImagePath;
  int EnemyPoint = 0;
  bool IsImageInit = false;
  bool IsWaitTime = true;      // between questions: from NextQuestion until the clock starts
  bool IsBotBlockTime = true;  // the AI opponent may not answer
  bool IsEnemySurrender = false;
  engine::RoutineId NextQuizCoroutine = 0;
  BotEntity _targetBot;

  // Receives the match's question ids (the given list is emptied) and starts question 1.
  void SetQuestionNumber(std::vector<int>& _targetNumber);
  void NextQuiz(int _quiz);
  void TimeUp();
  // Scene buttons, forwarded to the view switcher.
  void Add(int _i);
  void Next();
  void Prev();

  // What the match driver uses (through MatchQuestionDriver).
  void SetAnswerObj(bool _b, const std::string& _message);
  void SetTimerActive(bool _b);
  void PowerEndCoroutine();
  void NextQuestion();
  void SetAnswerType(const std::vector<int>& _list);
  // The AI opponent of the scene, or null when the master data has none near the grade.
  const BotEntity* TargetBot() const { return hasTargetBot_ ? &_targetBot : nullptr; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void GetRandomBot();
  void OpenTutorialOnce();
  void FillQuestion(int _quiz);
  void ShowScores();
  void OpenResult();
  void ExamStopwatch();
  engine::Routine DelayShowQuestion(int _target);
  engine::Routine TextAnimation();

  bool hasTargetBot_ = false;
  bool matchOver_ = false;
  engine::RoutineId pulse_ = 0;
};
