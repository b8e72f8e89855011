/*
 * Builds the objects of the question view and connects them to a BattleQuestionImageControl, which
 * it also stores in the views for BattleManager to drive. The texts start empty and the picture
 * and listening mark hidden, until the control's Init fills them for a question. The buzz button
 * is shared by the control, the views and the answer control, so views.answerC has to be set
 * before BuildQuestionView runs if it is to receive the button.
 */
#include "battle/answer/battle_answer_control.h"
#include "battle/battle_parts_gui.h"
#include "battle/match/battle_manager.h"
#include "battle/question/battle_question_image_control.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frame/layout/metrics.h"
#include "frame/layout/palette.h"
#include "frame/layout/screen_layout.h"

namespace battle_scene {
namespace {

using screen_layout::AddButton;
using screen_layout::AddImage;
using screen_layout::AddText;

// The listening mark over the picture, with the button that plays the clip again.
void AddListening(const engine::Ref<engine::GameObject>& view, BattleQuestionImageControl& display) {
  auto mark = ui::CreateUiObject("ListeningMark", view);
  // Same anchor, size and offset as the picture, so the mark covers it exactly; move or resize the
  // two together.
  ui::RectOf(mark)->Place({0.5f, 1}, {720, 480}, {0, -770});
  auto backing = mark->AddComponent<ui::Image>();
  backing->color = palette::kListening;
  backing->raycastTarget = false;
  AddText(mark, "Note", "♪", 200, {0.5f, 0.5f}, {400, 240}, {0, 100})->color = ui::Color::White();
  AddText(mark, "Text", "リスニング", 56, {0.5f, 0.5f}, {600, 90}, {0, -50})->color = ui::Color::White();
  auto replay =
      AddButton(mark, "ReplayButton", "もう一度聞く", {1, 0}, metrics::kSmallButton, {-170, 65}, ui::Color::White());
  replay.label->fontSize = 40;
  replay.label->color = palette::kListening;
  screen_layout::RemoveClickSound(replay.button);  // the question's sound
  // The click handler keeps a tested reference, not the bare display, because a click can come
  // after the control is gone.
  auto control = engine::RefTo(&display);
  replay.button->onClick.AddListener([control] {
    if (control) control->PlaySound();
  });
  // Init shows it again for a listening question.
  mark->SetActive(false);
  display._ListeningMark = mark;
}

}  // namespace

engine::Ref<engine::GameObject> BuildQuestionView(const engine::Ref<engine::GameObject>& canvas, BattleViews& views) {
  auto view = ui::CreateUiObject("Question", canvas);
  ui::RectOf(view)->Stretch();
  auto display = view->AddComponent<BattleQuestionImageControl>();
  views.questionImageC = display;

  // The top of the screen is the score board's and the clock's.
  display->_quesInfo = AddText(view, "Title", "", 52, {0.5f, 1}, {1000, 90}, {0, -475});

  auto picture = ui::CreateUiObject("Picture", view);
  ui::RectOf(picture)->Place({0.5f, 1}, {720, 480}, {0, -770});
  picture->AddComponent<ui::Image>()->color = palette::kPictureBack;
  picture->SetActive(false);
  display->_viewImageObj = picture;
  // Leaves a 20 unit frame of the backing colour on each side: 720 - 680 and 480 - 440 are both
  // 40.
  display->_quesIamge = AddImage(picture, "Image", {0.5f, 0.5f}, {680, 440}, {0, 0});
  AddListening(view, *display);

  display->_quesEnglish = AddText(view, "English", "", 50, {0.5f, 1}, {1000, 140}, {0, -1100});
  // Receives quesTrans, the line in which the target is coloured. For ChooseMeaning that is the
  // English sentence, whatever the object's name says.
  display->_quesTranslate = AddText(view, "Translation", "", 44, {0.5f, 1}, {1000, 140}, {0, -1250});

  auto buzz = AddButton(view, "AnswerButton", "解答する", {0.5f, 0}, {640, 180}, {0, 240}, palette::kBuzz);
  buzz.label->fontSize = 64;
  buzz.label->color = ui::Color::White();
  buzz.button->onClick.AddListener([display] {
    if (display) display->PressAnswer();
  });
  // The object is kept for showing and hiding, the button for accepting presses or not.
  display->_switchbutton = buzz.object;
  display->_answerBtn = buzz.button;
  views._AnswerBtn = buzz.button;
  if (views.answerC) views.answerC->_answerBtn = buzz.button;
  return view;
}

}  // namespace battle_scene
