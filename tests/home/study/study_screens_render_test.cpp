/*
 * Draws real frames of the exam and practice screens and checks their pixels, which the tests of
 * the object tree cannot do. Each test brings a screen up through the game's fixture, draws it
 * once and then measures areas of the picture found by object path. Text must leave enough strokes
 * in its area, and a disabled button must show the faded colour.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/driver.h"
#include "engine/ui/rect_transform.h"
#include "support/desktop_fixture.h"
#include "support/exam_fixture.h"
#include "support/exercises_fixture.h"

namespace {

using pixels::StrokesIn;

using ExamQuestionRender = RenderedGame<ExamFixture>;
using PracticeResultRender = RenderedGame<ExercisesFixture>;

}  // namespace

TEST_F(ExamQuestionRender, TheQuestionsTextsAreDrawn) {
  ASSERT_NO_FATAL_FAILURE(EnterOfferedExam(1));
  ASSERT_TRUE(StartRun());
  engine::Engine::StepSeconds(2);
  const desktop::Picture picture = Draw("exam-question");
  // A lower bound instead of an exact count, so the check asks whether the text was drawn at all
  // and not for its precise shape.
  EXPECT_GT(StrokesIn(picture, std::string(kQuestion) + "English"), 400);
  EXPECT_GT(StrokesIn(picture, std::string(kQuestion) + "Translation"), 400);
  for (int choice = 1; choice <= 3; ++choice)
    EXPECT_GT(StrokesIn(picture, std::string(kQuestion) + "Choices/Choice" + std::to_string(choice) + "/Label"), 150)
        << "choice " << choice;
}

TEST_F(PracticeResultRender, TheResultsTextsAreDrawn) {
  ASSERT_NO_FATAL_FAILURE(EnterExercises());
  ASSERT_NO_FATAL_FAILURE(OpenFromLists(100, 1));
  ASSERT_NO_FATAL_FAILURE(Answer(true));
  const desktop::Picture picture = Draw("practice-result");
  EXPECT_GT(StrokesIn(picture, std::string(kResult) + "Time"), 150);
  EXPECT_GT(StrokesIn(picture, std::string(kResult) + "SelectPage/CommentaryA"), 400);
}

TEST_F(ExamQuestionRender, WithoutPapersTheCheatPaperButtonIsDrawnDisabled) {
  ASSERT_NO_FATAL_FAILURE(EnterOfferedExam(1));  // the player has no cheat papers
  ASSERT_TRUE(StartRun());
  engine::Engine::StepSeconds(1);
  // The choice button is the enabled counterpart: both are sampled in the same way, so a
  // difference comes from the disabled state.
  const std::string cheat = std::string(kQuestion) + "CheatButton", choice = std::string(kQuestion) + "Choices/Choice1";
  ASSERT_FALSE(Interactable(cheat));
  ASSERT_TRUE(Interactable(choice));
  const desktop::Picture picture = Draw("exam-cheat-paper-disabled");

  // The pixel 8 units inside a button's lower-left corner, the one 8 units left of it, and the
  // button's own colour.
  auto sample = [&](const std::string& path, float dx) {
    // The rect starts at the lower-left corner, so a positive dx lies inside the button and a
    // negative one on the ground beside it.
    const ui::Rect r = ui::RectOf(ui::driver::Find(path))->CanvasBounds();
    return pixels::AtCanvas(picture, r.x + dx, r.y + 8);
  };
  auto own = [](const std::string& path) {
    return pixels::Of(ui::driver::Find(path)->GetComponent<ui::Image>()->color);
  };
  // An enabled button shows its own colour unchanged, which also proves that the sampling point
  // hits the button's face and not its label or border.
  EXPECT_TRUE(pixels::Near(sample(choice, 8), own(choice), 3));
  const pixels::Rgb orange = own(cheat), ground = sample(cheat, -8);
  // A disabled button is darkened to 200/255 and then mixed half and half with the ground. A
  // channel of 255 over a ground of 100 gives 200, then (200 + 100) / 2 = 150. The tolerance of 3
  // below absorbs the rounding.
  auto faded = [](int colour, int under) { return (colour * 200 / 255 + under) / 2; };
  EXPECT_TRUE(pixels::Near(sample(cheat, 8),
                           {faded(orange.r, ground.r), faded(orange.g, ground.g), faded(orange.b, ground.b)}, 3));
}
