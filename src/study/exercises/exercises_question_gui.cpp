/*
 * Builds the question screen and the panel of choices that opens over it. Both views start hidden
 * and nearly empty: their builders hand the texts and pictures to a control, whose Init fills them
 * when a question is opened. Buttons that change the view go to the manager, while the replay and
 * choice buttons go to the control of their own view. The choice panel is added over the question
 * rather than switched to, so closing it uncovers the same question.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frame/layout/metrics.h"
#include "frame/layout/palette.h"
#include "frame/layout/screen_layout.h"
#include "study/exercises/answer_control.h"
#include "study/exercises/exercises_manager.h"
#include "study/exercises/exercises_parts_gui.h"
#include "study/exercises/question_image_control.h"

namespace exercises_scene {
namespace {
using screen_layout::AddButton;
using screen_layout::AddImage;
using screen_layout::AddText;
}  // namespace

engine::Ref<engine::GameObject> BuildQuestionView(const engine::Ref<engine::GameObject>& canvas,
                                                  const engine::Ref<ExercisesManager>& manager,
                                                  const engine::Ref<QuestionImageControl>& control) {
  auto view = AddView(canvas, "Question", 0, kHeaderHeight);

  auto frame = ui::CreateUiObject("ImageFrame", view);
  ui::RectOf(frame)->Place({0.5f, 1}, {720, 540}, {0, -310});
  frame->AddComponent<ui::Image>()->color = palette::kPanel;
  auto picture = AddImage(frame, "Picture", {0.5f, 0.5f}, {680, 500}, {0, 0});

  auto japanese = AddText(view, "Japanese", "", 44, {0.5f, 1}, {1000, 150}, {0, -680});
  auto english = AddText(view, "English", "", 54, {0.5f, 1}, {1000, 220}, {0, -880});
  // The sentence can carry markup, which would otherwise appear as plain characters.
  english->richText = true;

  auto replay = AddButton(view, "ReplayButton", "もう一度聞く", {0.5f, 1}, {400, 110}, {0, -1060}, palette::kDecline);
  screen_layout::RemoveClickSound(replay.button);  // the voice
  // The handlers hold references and test them at each click, because a click can come long after
  // this builder has returned.
  replay.button->onClick.AddListener([control] {
    if (control) control->PlaySound();
  });
  auto answer =
      AddButton(view, "AnswerButton", "答えを選ぶ", {0.5f, 0}, metrics::kWideButton, {0, 200}, palette::kAccept);
  answer.button->onClick.AddListener([manager] {
    // Add keeps the question visible beneath the choices, where Next would replace it.
    if (manager) manager->Add(ExercisesManager::kAnswerView);
  });
  // Has the same place and size as the answer button, so only one of the two may be active at a
  // time. The answer button is the one shown at first, and the control gets both objects.
  auto toResult =
      AddButton(view, "ResultButton", "結果へもどる", {0.5f, 0}, metrics::kWideButton, {0, 200}, palette::kExercises);
  toResult.button->onClick.AddListener([manager] {
    if (manager) manager->Next(ExercisesManager::kResultView);
  });
  toResult.object->SetActive(false);

  control->_viewImageObj = frame;
  control->_switchbutton = answer.object;
  control->_resultButton = toResult.object;
  control->_quesIamge = picture;
  // The control's _quesEnglish receives the text object named Japanese, and _quesTranslate the one
  // named English, which has rich text on.
  control->_quesEnglish = japanese;
  control->_quesTranslate = english;
  return view;
}

engine::Ref<engine::GameObject> BuildAnswerView(const engine::Ref<engine::GameObject>& canvas,
                                                const engine::Ref<ExercisesManager>& manager,
                                                const engine::Ref<AnswerControl>& control) {
  // Without a top inset this view covers the full canvas, unlike the question view, which stays
  // below the header.
  auto view = AddView(canvas, "Answer", 0, 0);
  auto panel = ui::CreateUiObject("Panel", view);
  // A centre at 500 and a height of 1000 make the panel reach from the bottom edge up to 1000,
  // well over the question's button at 200.
  ui::RectOf(panel)->Place({0.5f, 0}, {1080, 1000}, {0, 500});
  panel->AddComponent<ui::Image>()->color = palette::kPanel;  // covers the question's own buttons

  auto instruction = AddText(panel, "Instruction", "", 42, {0.5f, 1}, {1000, 130}, {0, -90});
  auto translation = AddText(panel, "Translation", "", 38, {0.5f, 1}, {1000, 120}, {0, -225});
  std::vector<engine::Ref<ui::Text>> labels;
  for (int i = 0; i < 3; ++i) {
    // The three choices lie at -380, -540 and -700. Being 140 high, they stand 20 apart.
    auto choice = AddButton(panel, "Choice" + std::to_string(i + 1), "", {0.5f, 1}, {840, 140},
                            {0, -380.0f - 160.0f * static_cast<float>(i)}, palette::kExercises);
    screen_layout::RemoveClickSound(choice.button);  // the verdict sounds
    // The index is captured by value, so each button keeps its own number; a reference would refer
    // to a loop variable that is gone by the time of the click.
    choice.button->onClick.AddListener([control, i] {
      if (control) control->AnswerButton(i);
    });
    labels.push_back(choice.label);
  }
  auto back =
      AddButton(panel, "BackButton", "問題にもどる", {0.5f, 1}, metrics::kPairButton, {0, -880}, palette::kDecline);
  back.button->onClick.AddListener([manager] {
    if (manager) manager->Prev();
  });

  control->_quesText = instruction;
  control->_transText = translation;
  // The order must follow the button index, since a click reports only that index and the label
  // with the same number shows the choice.
  control->_ansText1 = labels[0];
  control->_ansText2 = labels[1];
  control->_ansText3 = labels[2];
  return view;
}

}  // namespace exercises_scene
