#pragma once

#include <string>

#include "core/entities/question_entity.h"
#include "core/root/base_scene_controller.h"
#include "engine/ui/graphic.h"
#include "frame/switch/switch_object.h"

class SelectClassControl;
class SelectControl;
class TeachConrtol;
class QuestionImageControl;
class AnswerControl;
class ResultControl;

// The practice scene's controller. Its view switcher shows 0 the level list, 1 the question
// list, 2 the question screen, 3 the choices over it and 4 the result.
class ExercisesManager : public BaseSceneController {
 public:
  static constexpr int kLevelListView = 0;
  static constexpr int kQuestionListView = 1;
  static constexpr int kQuestionView = 2;
  static constexpr int kAnswerView = 3;
  static constexpr int kResultView = 4;

  // The live controller.
  static inline engine::Ref<ExercisesManager> main;

  engine::Ref<SwitchObject> switchobject;
  engine::Ref<SelectClassControl> selectClassC;
  engine::Ref<SelectControl> selectC;
  engine::Ref<TeachConrtol> teachC;
  engine::Ref<QuestionImageControl> questionImageC;
  engine::Ref<AnswerControl> answerC;
  engine::Ref<ResultControl> resultC;
  engine::Ref<ui::Text> _questionText;
  engine::Ref<engine::GameObject> _headerObj;  // the scene's title bar
  engine::Ref<engine::GameObject> _hutterObj;  // the scene's bottom bar
  QuestionEntity _question;
  bool IsCorrect = false;

  // Shows the question list of the level of grade `_level`.
  void ViewQuestion(int _level);
  // Shows the title bar (true) or the bottom bar (false).
  void SwitchHeader(bool _b);
  // Opens the question that another scene asked for, once.
  void QuickJump();

  // Opens the question with id `_i` with its choices in a fresh random order; an id that no
  // row of the master data has is ignored.
  void SetQuestionNumber(int _i);
  // Opens the next question, or goes to the exam scene after the last one.
  void NextQuestion();
  void RetryQuestion();
  // Records the current question as played and saves the progress one key per frame.
  void PlaySave();

  // The right mark for the choice equal to the right answer, else a cross.
  static std::string JudgeSelect(const std::string& _ans, const std::string& _true);
  // Choice and explanation 0, 1 or 2 of a question ("" for another number).
  static std::string GetAnswer(const QuestionEntity& _ent, int _num);
  static std::string GetResult(const QuestionEntity& _ent, int _num);
  // The first word, a line break, then every further word followed by a space.
  static std::string SplitAnswer(const std::string& _str);

  // Scene buttons: -1 the next view, else that view; a view over the others; the previous view.
  void Next(int _num);
  void Add(int _i);
  void Prev();

 protected:
  void Awake() override;
  void Start() override;
  void OnLoadData() override;

 private:
  // The level list and the quick jump, once the first frame has come and the data is there.
  void BuildListsWhenReady();

  bool started_ = false;
  bool listsBuilt_ = false;
};
