#pragma once

#include "engine/game_object.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "frame/scene/random_image_and_text.h"

// The result of a run: score, pass or failure, each question with its mark and time, the grade
// update and certificate after a pass, the retry offers after a failure, and the progress save.
class ExamResultControl : public engine::Component {
 public:
  engine::Ref<RandomImageAndText> _trueRandomImage;
  engine::Ref<RandomImageAndText> _falseRandomImage;
  engine::Ref<ui::Text> _resultTitle;
  engine::Ref<ui::Text> _resultQuesText;
  engine::Ref<ui::Text> _resultCorrectText;
  engine::Ref<ui::Text> _resultText;
  engine::Ref<ui::Text> _judgeText;
  engine::Ref<ui::Text> _commentText;
  engine::Ref<ui::Text> _resultTimer;  // the time taken by each question, one line each
  engine::Ref<engine::GameObject> _answerButton;
  engine::Ref<engine::GameObject> _resultButton;
  engine::Ref<engine::GameObject> _onemoreButton;
  engine::Ref<engine::GameObject> _nextExercises;
  engine::Ref<ui::Button> _nextExercisesBtn;  // to the practice question after the last played

  // Fills the result of the live controller's run; every text is written afresh.
  void Init();

 private:
  void ShowPass();
  void ShowFailure();
  void BindNextExercises();
};
