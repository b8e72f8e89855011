/*
 * Builds the question view: stopwatch, picture with the cheat paper over it, sentences, three
 * choices and the cheat button. Two controls sit on the view, ExamQuestionImageControl for what is
 * shown and ExamAnswerControl for what is answered, and both are stored in the manager, whose
 * ShowQuestion fills them for each question. Text fields are created empty here and only bound to
 * the controls.
 */
#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/rect_transform.h"
#include "frame/layout/cheat_paper_note.h"
#include "frame/layout/palette.h"
#include "frame/layout/screen_layout.h"
#include "study/exam/exam_answer_control.h"
#include "study/exam/exam_manager.h"
#include "study/exam/exam_parts_gui.h"
#include "study/exam/exam_question_image_control.h"

namespace exam_scene {
namespace {

using screen_layout::AddButton;
using screen_layout::AddImage;
using screen_layout::AddText;

// The stopwatch display, shown once a run starts.
void AddStopwatch(const engine::Ref<engine::GameObject>& view, ExamManager& manager) {
  auto timer = ui::CreateUiObject("Timer", view);
  ui::RectOf(timer)->Place({0.5f, 1}, {440, 150}, {0, -100});
  timer->AddComponent<ui::Image>()->color = palette::kExamTimer;
  // The placeholder has the "ss.hh" form that ExamManager::getTimeString writes into this text on
  // each frame of a run.
  auto text = AddText(timer, "Text", "00.00", 96, {0.5f, 0.5f}, {440, 150}, {0, 0});
  text->color = ui::Color::White();
  // ExamManager::SetQuestionNumber makes it active when a run starts.
  timer->SetActive(false);
  manager._examTimerObj = timer;
  manager._examTimerText = text;
}

// The note with the answer over the picture; its animator's bool "IsOpen" shows it.
void AddCheatPaper(const engine::Ref<engine::GameObject>& view, ExamAnswerControl& answers) {
  // Centred 440 below the top like the picture, and 760 wide against 720, so it covers the middle
  // band of it, from 330 to 550.
  const auto paper = screen_layout::AddCheatPaperNote(view, {0.5f, 1}, {760, 220}, {0, -440}, 48);
  answers._cheatText = paper.text;
  answers._cheatAnim = paper.animator;
}

// The three choices; choice k answers with k.
engine::Ref<engine::GameObject> AddChoices(const engine::Ref<engine::GameObject>& view, ExamAnswerControl& answers) {
  auto choices = ui::CreateUiObject("Choices", view);
  ui::RectOf(choices)->Place({0.5f, 0}, {1000, 520}, {0, 540});
  // Pointers to the control's own fields, so that the loop can bind label k to the matching
  // _ansText; the order has to follow the answer numbers.
  engine::Ref<ui::Text>* labels[] = {&answers._ansText1, &answers._ansText2, &answers._ansText3};
  auto control = engine::RefTo(&answers);
  // k counts from 0 while names count from 1. For k = 2 the object is "Choice3", its label goes to
  // _ansText3, it sits at -70 - 350 = -420, and a press calls AnswerButton(2).
  for (int k = 0; k < 3; ++k) {
    auto choice = AddButton(choices, "Choice" + std::to_string(k + 1), "", {0.5f, 1}, {860, 130},
                            {0, -70.0f - 175.0f * static_cast<float>(k)}, palette::kAnswerChoice);
    choice.label->fontSize = 52;
    *labels[k] = choice.label;
    // k is captured by value, as each button must keep its own number after the loop has moved on.
    choice.button->onClick.AddListener([control, k] {
      if (control) control->AnswerButton(k);
    });
  }
  return choices;
}

}  // namespace

engine::Ref<engine::GameObject> BuildQuestionView(const engine::Ref<engine::GameObject>& canvas, ExamManager& manager) {
  auto view = ui::CreateUiObject("Question", canvas);
  ui::RectOf(view)->Stretch();
  auto pictureControl = view->AddComponent<ExamQuestionImageControl>();
  auto answers = view->AddComponent<ExamAnswerControl>();
  // Set here because ExamManager::ShowQuestion skips a control that is null, and BuildExamScene
  // needs questionImageC as soon as this function returns.
  manager.questionImageC = pictureControl;
  manager.answerC = answers;

  AddStopwatch(view, manager);
  auto picture = ui::CreateUiObject("Picture", view);
  ui::RectOf(picture)->Place({0.5f, 1}, {720, 480}, {0, -440});
  picture->AddComponent<ui::Image>()->color = palette::kPictureBack;
  pictureControl->_viewImageObj = picture;
  // Leaves a border of 20 units on all sides of the 720 x 480 backing.
  pictureControl->_quesIamge = AddImage(picture, "Image", {0.5f, 0.5f}, {680, 440}, {0, 0});
  AddCheatPaper(view, *answers);

  // The sentence shows once: both controls write the same text.
  auto english = AddText(view, "English", "", 54, {0.5f, 1}, {1000, 140}, {0, -760});
  pictureControl->_quesEnglish = english;
  answers->_quesText2 = english;
  pictureControl->_quesTranslate = AddText(view, "Translation", "", 42, {0.5f, 1}, {1000, 100}, {0, -880});
  answers->_quesText = AddText(view, "Instruction", "", 40, {0.5f, 1}, {1000, 130}, {0, -1010});

  // The choices are the question's own buttons: shown as it starts, hidden by the result.
  pictureControl->_switchbutton = AddChoices(view, *answers);
  // Fills 95 to 225 above the bottom edge, below the choices, which start at 280. The list menu
  // uses 50 to 210 of the same strip, so the two must not show together.
  auto cheat =
      AddButton(view, "CheatButton", "カンニングペーパーを使う", {0.5f, 0}, {640, 130}, {0, 160}, palette::kCheatPaper);
  answers->_cheatButton = cheat.button;
  screen_layout::RemoveClickSound(cheat.button);  // the paper's own sound
  cheat.button->onClick.AddListener([answers] {
    if (answers) answers->OpenCheat();
  });
  return view;
}

}  // namespace exam_scene
