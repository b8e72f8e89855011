/*
 * Boots the game to the home screen, draws it offscreen and counts the pixels of a given colour
 * inside the rect of a named object. Text, pictures and button labels pass when enough of their
 * ink is found, so a missing font, sprite or label shows up as a count below its lower bound.
 * Popups are opened through ui::driver as a player would open them, and the test waits until each
 * is shown before it draws and measures. The paths are object names in the scene, so renaming an
 * object there breaks these tests.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "engine/ui/driver.h"
#include "engine/ui/rect_transform.h"
#include "support/desktop_fixture.h"
#include "support/home_fixture.h"

namespace {

using pixels::DarkInk;
using pixels::InkIn;

// The home screen and its popups, drawn offscreen as the window would draw them.
using HomeRender = RenderedGame<HomeFixture>;

// White pixels (button labels) inside the object's rect.
pixels::Ink WhiteInk(const desktop::Picture& picture, const std::string& path) {
  // The bounds are strict and hold for all three channels: (241, 241, 241) counts, while (255,
  // 255, 240) does not. Blended edge pixels of a label may therefore drop out, which the
  // thresholds must leave room for.
  return InkIn(picture, path, [](pixels::Rgb c) { return c.r > 240 && c.g > 240 && c.b > 240; });
}

TEST_F(HomeRender, TheNextQuestionPanelDrawsItsPictureSentencesAndButtons) {
  ASSERT_NO_FATAL_FAILURE(BootToHome());
  engine::Engine::Step();
  const desktop::Picture home = Draw("home_next_question");
  const auto english = DarkInk(home, "Canvas/Guide/Exercises/English");
  EXPECT_GT(english.count, 1500) << "the English sentence is drawn";
  EXPECT_GT(english.Height(), 80) << "wrapped onto two lines inside its box";
  EXPECT_GT(DarkInk(home, "Canvas/Guide/Exercises/Japanese").count, 800) << "its Japanese meaning is drawn";
  // The spread between the strongest and weakest channel separates colour from grey. A pixel of
  // (200, 100, 90) has a spread of 110 and counts; black, white and grey have a spread near 0, so
  // dark text on a plain ground cannot pass for the picture.
  const auto colourful = InkIn(home, "Canvas/Guide/Exercises/Picture", [](pixels::Rgb c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 80;
  });
  EXPECT_GT(colourful.count, 5000) << "the question's picture is drawn";
  for (const char* button : {"Canvas/Guide/Exercises/ExeButton", "Canvas/OptionButton", "Canvas/PaperChangeButton",
                             "Canvas/ExercisesButton", "Canvas/BattleButton"}) {
    SCOPED_TRACE(button);
    EXPECT_GT(WhiteInk(home, button).count, 400) << "its label is drawn";
  }
}

TEST_F(HomeRender, TheExamPanelAndTheSettingsDrawTheirTexts) {
  // Saved before the boot so that the home screen starts from this record. With five questions
  // played and Exp 0 it shows the Exam panel, not the Exercises panel of the test above.
  SaveProgress({.exp = 0, .played = {1, 2, 3, 4, 5}});
  ASSERT_NO_FATAL_FAILURE(BootToHome());
  const desktop::Picture exam = Draw("home_exam");
  const auto challenge = DarkInk(exam, "Canvas/Guide/Exam/Challenge");
  EXPECT_GT(challenge.count, 3000) << "試験100級 へ挑戦しよう! is drawn";
  EXPECT_GT(challenge.Height(), 130) << "on two lines";

  ASSERT_TRUE(ui::driver::Press("Canvas/OptionButton"));
  ASSERT_TRUE(StepUntilShown("PopupOption"));
  engine::Engine::StepFrames(2);
  const desktop::Picture option = Draw("home_option");
  for (const char* text : {"PopupOption/Panel/Title", "PopupOption/Panel/UserCode", "PopupOption/Panel/BgmSliderLabel",
                           "PopupOption/Panel/SeSliderLabel"}) {
    SCOPED_TRACE(text);
    EXPECT_GT(DarkInk(option, text).count, 300);
  }
  for (const char* button :
       {"PopupOption/Panel/NameButton", "PopupOption/Panel/PolicyButton", "PopupOption/Panel/SikinButton",
        "PopupOption/Panel/ContactButton", "PopupOption/Panel/DeleteButton"}) {
    SCOPED_TRACE(button);
    EXPECT_GT(WhiteInk(option, button).count, 400);
  }
  // The column of buttons, the contact one last, stays clear of the user code below it.
  const char* column[] = {"NameButton",  "KiyakuButton",  "PolicyButton",
                          "SikinButton", "ContactButton", "UserCodeLabel"};
  // Stops one short of the end because the body also reads column[i + 1]; six names give five
  // neighbouring pairs.
  for (std::size_t i = 0; i + 1 < std::size(column); ++i) {
    SCOPED_TRACE(column[i]);
    const ui::Rect upper = ui::RectOf(ui::driver::Find(std::string("PopupOption/Panel/") + column[i]))->CanvasBounds();
    const ui::Rect lower =
        ui::RectOf(ui::driver::Find(std::string("PopupOption/Panel/") + column[i + 1]))->CanvasBounds();
    // Compares vertical extents only, since the parts stand in one column. Touching edges pass:
    // with an upper y of 150 and a lower part from 100 to 150, the test 150 < 150 is false, so
    // there is no overlap.
    EXPECT_FALSE(upper.y < lower.y + lower.height && lower.y < upper.y + upper.height) << "overlaps " << column[i + 1];
  }

  ASSERT_TRUE(ui::driver::Press("PopupOption/Panel/PolicyButton"));
  ASSERT_TRUE(StepUntilShown("PopupPolicy"));
  engine::Engine::StepFrames(2);
  EXPECT_GT(DarkInk(Draw("home_policy"), "PopupPolicy/Panel/Scroll").count, 20000) << "the policy's text is drawn";
}

TEST_F(HomeRender, TheNameAndExchangePopupsDrawTheirTexts) {
  ASSERT_NO_FATAL_FAILURE(BootToHome());
  ASSERT_TRUE(ui::driver::Press("Canvas/PaperChangeButton"));
  ASSERT_TRUE(StepUntilShown("PopupPaperChange"));
  engine::Engine::StepFrames(2);
  const desktop::Picture exchange = Draw("home_paper_change");
  EXPECT_GT(DarkInk(exchange, "PopupPaperChange/Panel/Message").count, 1500);
  EXPECT_GT(WhiteInk(exchange, "PopupPaperChange/Panel/BuyButton").count, 400);
  // Picks out strong red: (230, 60, 80) counts, while white and pale pixels fail on green and
  // blue.
  const auto heart = InkIn(exchange, "PopupPaperChange/Panel/LifeIcon",
                           [](pixels::Rgb c) { return c.r > 200 && c.g < 90 && c.b < 110; });
  EXPECT_GT(heart.count, 3000) << "the life picture is drawn";
  // The exchange popup is closed and a frame run before the option button is pressed, so the
  // second half starts from the bare home screen.
  ASSERT_TRUE(ui::driver::Press("PopupPaperChange/Panel/Close"));
  engine::Engine::Step();

  ASSERT_TRUE(ui::driver::Press("Canvas/OptionButton"));
  ASSERT_TRUE(PressWhenShown("PopupOption/Panel/NameButton"));
  ASSERT_TRUE(StepUntilShown("PopupNameSetting"));
  // Typed through the driver into the field itself; the frame after it lets the field update
  // before the picture is taken.
  ASSERT_TRUE(ui::driver::Type("PopupNameSetting/Panel/NameField", "たろう"));
  engine::Engine::Step();
  const desktop::Picture name = Draw("home_name");
  EXPECT_GT(DarkInk(name, "PopupNameSetting/Panel/NameField").count, 500) << "the typed name is drawn";
}

}  // namespace
