#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "battle_net/photon_connector.h"
#include "battle_net/question_gate.h"
#include "battle_net/question_kind.h"
#include "core/entities/bot_entity.h"
#include "core/entities/exam_entity.h"
#include "core/root/base_scene_controller.h"
#include "engine/anim/animator.h"
#include "engine/routine.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "frame/switch/switch_object.h"

class BattleQuestionImageControl;
class BattleAnswerControl;
class BattleResultControl;
struct BattleManagerTestPeer;

// What the Battle scene's controller drives, filled by the scene's builder.
struct BattleViews {
  engine::Ref<SwitchObject> switchobject;
  engine::Ref<BattleQuestionImageControl> questionImageC;
  engine::Ref<BattleAnswerControl> answerC;
  engine::Ref<BattleResultControl> resultC;
  // The score board, clock and banners: shown from the first question until the result.
  engine::Ref<engine::GameObject> _matchHud;
  engine::Ref<engine::GameObject> _examTimerObj;
  engine::Ref<ui::Text> _examTimerText;
  engine::Ref<ui::Image> _TimerImage;
  engine::Ref<engine::GameObject> IsAnswerObj;  // the banner: another player is answering
  engine::Ref<ui::Text> _IsAnswerText;
  engine::Ref<ui::Button> _AnswerBtn;  // the buzz button
  engine::Ref<ui::Text> _pName, _pScore, _eName, _eScore;
  engine::Ref<ui::Image> _pImage, _eImage, _eWaitImage;
  std::vector<engine::Ref<engine::GameObject>> _pScoreObj, _eScoreObj;
  engine::Ref<anim::Animator> _NextQuestionAnim;  // trigger "IsPlay"
  engine::Ref<ui::Text> _NextQuestionText;
};

// The Battle scene's controller: the AI opponent of the scene, the tutorial, and the cycle of
// each question (previous answer, announcement, the 20 s clock, the question's display and
// answer input), the score board, sudden death and the result. Its view switcher shows 0 the
// lobby, 1 the question, 2 the answer overlay and 3 the result. It follows the match through
// the match driver's events.
class BattleManager : public BaseSceneController {
 public:
  static constexpr int kLobbyView = 0;
  static constexpr int kQuestionView = 1;
  static constexpr int kAnswerView = 2;
  static constexpr int kResultView = 3;
  static constexpr int kPointMarkers = 10;

  static inline engine::Ref<BattleManager> main;

  void SetViews(BattleViews views) { views_ = std::move(views); }
  const BattleViews& Views() const { return views_; }

  // Receives the match's question ids (the given list is emptied) and starts question 1.
  void SetQuestionNumber(std::vector<int>& _targetNumber);
  void NextQuiz(int _quiz);
  void TimeUp();
  // Scene buttons, forwarded to the view switcher.
  void Add(int _i);
  void Next();
  void Prev();

  // Runs or pauses the question clock, unless it is between questions.
  void SetTimerActive(bool _b);
  // This player's buzz ended in a wrong answer or a time-out: no second buzz on the question.
  void MissAnswer() { isMissAnswer_ = true; }
  // The players as the matching presentation showed them.
  void SetMyPlayer(const std::string& name, const std::string& imagePath);
  void SetEnemyPlayer(const std::string& name, const std::string& imagePath);

  // The AI opponent of the scene, or null when the master data has none near the grade.
  const BotEntity* TargetBot() const { return hasTargetBot_ ? &targetBot_ : nullptr; }
  // What the AI opponent reads.
  QuestionGate Gate() const;

  bool IsTimer() const { return isTimer_; }
  bool IsTimerEnd() const { return isTimerEnd_; }
  // Between questions: from NextQuestion until the clock starts.
  bool IsWaitTime() const { return isWaitTime_; }
  // The AI opponent may not answer.
  bool IsBotBlockTime() const { return isBotBlockTime_; }
  bool IsMissAnswer() const { return isMissAnswer_; }
  bool IsEnemySurrender() const { return isEnemySurrender_; }
  double ExamTimer() const { return examTimer_; }
  // Questions asked so far, the current one included.
  int QuizCount() const { return quizCount_; }
  const std::vector<QuestionKind>& AnswerTypes() const { return battleAnswerTypelist_; }
  const std::string& MyName() const { return myName_; }
  const std::string& MyImagePath() const { return myImagePath_; }
  const std::string& EnemyName() const { return enemyName_; }
  const std::string& EnemyImagePath() const { return enemyImagePath_; }
  int MyPoint() const { return myPoint_; }
  int EnemyPoint() const { return enemyPoint_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  friend struct BattleManagerTestPeer;

  void ListenToMatch();
  void StopListening();
  void OnAnswerRightChanged(AnswerHolder holder, bool inPlay);
  void SetAnswerObj(bool _b, const std::string& _message);
  void PowerEndCoroutine();
  // Closes the question: scores, end test, result or the next question.
  void NextQuestion();
  void GetRandomBot();
  void OpenTutorialOnce();
  void FillQuestion(int _quiz);
  void ShowScores();
  void OpenResult();
  void ExamStopwatch();
  engine::Routine DelayShowQuestion(int _target);
  engine::Routine TextAnimation();

  BattleViews views_;
  ExamEntity question_;
  std::vector<int> quizNumbers_;
  std::vector<ExamEntity> quisList_;
  int quizPick_ = 0;
  float examLimitTime_ = 20;
  bool isTimer_ = false;
  bool isTimerEnd_ = false;
  bool isNextQuestion_ = false;
  double examTimer_ = 0;  // summed exactly frame by frame
  double examAnimTimer_ = 0;
  int quizCount_ = 0;
  bool isMissAnswer_ = false;
  std::vector<QuestionKind> battleAnswerTypelist_;
  std::string trueAnswer_;
  std::string myName_, myImagePath_;
  int myPoint_ = 0;
  std::string enemyName_, enemyImagePath_;
  int enemyPoint_ = 0;
  bool isImageInit_ = false;
  bool isWaitTime_ = true;
  bool isBotBlockTime_ = true;
  bool isEnemySurrender_ = false;
  engine::RoutineId nextQuizCoroutine_ = 0;
  BotEntity targetBot_;
  bool hasTargetBot_ = false;
  bool matchOver_ = false;
  engine::RoutineId pulse_ = 0;
  std::vector<std::function<void()>> stopListening_;
};
