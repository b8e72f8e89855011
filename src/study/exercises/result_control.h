#pragma once

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/graphic.h"

// The result of a practice question: the judgement of every choice with its explanation on one
// page, the commentary on the other, the answer time, and the ways on (next, retry, the exam).
class ResultControl : public engine::Component {
 public:
  engine::Ref<ui::Image> _resultImage;  // the question's picture
  engine::Ref<ui::Image> _resultjudge;  // the right or wrong mark
  engine::Ref<ui::Text> _selectJudgeA;
  engine::Ref<ui::Text> _selectJudgeB;
  engine::Ref<ui::Text> _selectJudgeC;
  engine::Ref<ui::Text> _selectCommentaryA;
  engine::Ref<ui::Text> _selectCommentaryB;
  engine::Ref<ui::Text> _selectCommentaryC;
  engine::Ref<ui::Text> _questionCommentary;
  engine::Ref<ui::Text> _questionCommentary2;
  engine::Ref<ui::Text> _commentText;
  engine::Ref<ui::Text> _timeText;  // the answer time, "SS.ss"
  engine::Ref<engine::GameObject> _retryB;
  engine::Ref<engine::GameObject> _nextB;
  engine::Ref<engine::GameObject> _resultSelect;       // the judgement page
  engine::Ref<engine::GameObject> _resultExplanation;  // the explanation page
  engine::Ref<engine::GameObject> _resultLeftArrow;
  engine::Ref<engine::GameObject> _resultRightArrow;
  engine::Ref<engine::GameObject> _answerButton;
  engine::Ref<engine::GameObject> _resultButton;
  std::vector<std::string> rightSpritePaths;  // pictures of the answer animation
  std::vector<std::string> wrongSpritePaths;
  bool switchResult = false;  // true: the judgement page is shown

  // Clears what the result before showed, then fills it; `_b` is true for a right answer.
  // Records the question as played.
  void Init(bool _b, const std::string& _imagePath, const std::string& _judgeA, const std::string& _judgeB,
            const std::string& _judgeC, const std::string& _commentaryA, const std::string& _commentaryB,
            const std::string& _commentaryC, const std::string& _questionC, const std::string& _questionC2,
            const std::string& _comment);
  void ShowAnswerTime(double seconds);
  // Turns to the other page.
  void SwitchObj();
  // The next question while its level's exam is passed, else the offer of that exam.
  void NextQuestion();
  // The same question again, after an interstitial.
  void RetryQuestion();
  // The index of the exam that follows question `_questionNum`: its id divided by 5.
  static int GetRank(int _questionNum);

 private:
  void Clear();
  void OpenAnswerAnimation(bool right);
};
