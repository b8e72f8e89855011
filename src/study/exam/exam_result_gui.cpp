/*
 * Builds the result view of the exam scene and wires it to the manager. The view starts with empty
 * texts and hidden outcome pictures, which ExamResultControl fills and shows after a run. The list
 * button and the switch button are shared with the question controller, so whichever controller is
 * initialised last decides which of them is visible. The manager's questionImageC has to exist,
 * with its switch button already set, before BuildResultView runs, because it is used there
 * without a check.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/rect_transform.h"
#include "frame/layout/palette.h"
#include "frame/layout/screen_layout.h"
#include "frame/scene/random_image_and_text.h"
#include "study/exam/exam_entry.h"
#include "study/exam/exam_manager.h"
#include "study/exam/exam_parts_gui.h"
#include "study/exam/exam_question_image_control.h"
#include "study/exam/exam_result_control.h"

namespace exam_scene {
namespace {

using screen_layout::AddButton;
using screen_layout::AddImage;
using screen_layout::AddText;

// A picture and a line drawn at random for one outcome of the result.
engine::Ref<RandomImageAndText> AddOutcome(const engine::Ref<engine::GameObject>& view, const std::string& name,
                                           const std::string& picture, std::vector<std::string> lines) {
  auto object = ui::CreateUiObject(name, view);
  ui::RectOf(object)->Place({0.5f, 1}, {880, 260}, {0, -(kHeaderHeight + 960)});
  auto outcome = object->AddComponent<RandomImageAndText>();
  outcome->_targetImage = AddImage(object, "Image", {0, 0.5f}, {240, 240}, {130, 0});
  outcome->_targetText = AddText(object, "Text", "", 44, {1, 0.5f}, {600, 240}, {-310, 0});
  // The picture is repeated once per line, so both lists have the same length: two lines give two
  // copies of the path. The size has to be read before the lines are moved away below.
  outcome->_spritePathList.assign(lines.size(), picture);
  outcome->_messageList = std::move(lines);
  // Hidden until the result controller knows the outcome and shows one of the two.
  object->SetActive(false);
  return outcome;
}

// One column of the per-question table: the questions, their marks and their times.
engine::Ref<ui::Text> AddColumn(const engine::Ref<engine::GameObject>& view, const std::string& name, float x,
                                float width) {
  // All three columns share font size, height and vertical position, so row k of questions, marks
  // and times lines up as long as each entry fits on one line.
  return AddText(view, name, "", 40, {0.5f, 1}, {width, 340}, {x, -(kHeaderHeight + 640)}, ui::TextAnchor::UpperCenter);
}

}  // namespace

engine::Ref<engine::GameObject> BuildResultView(const engine::Ref<engine::GameObject>& canvas,
                                                const engine::Ref<ExamManager>& manager) {
  auto view = ui::CreateUiObject("Result", canvas);
  ui::RectOf(view)->Stretch();
  auto result = view->AddComponent<ExamResultControl>();
  manager->resultC = result;

  result->_resultTitle = AddText(view, "Title", "", 64, {0.5f, 1}, {1000, 100}, {0, -(kHeaderHeight + 70)});
  result->_judgeText = AddText(view, "Judge", "", 100, {0.5f, 1}, {600, 130}, {0, -(kHeaderHeight + 190)});
  result->_resultText = AddText(view, "Score", "", 70, {0.5f, 1}, {600, 100}, {0, -(kHeaderHeight + 310)});
  result->_commentText = AddText(view, "Comment", "", 44, {0.5f, 1}, {900, 80}, {0, -(kHeaderHeight + 400)});
  result->_resultQuesText = AddColumn(view, "Questions", -170, 560);
  result->_resultCorrectText = AddColumn(view, "Marks", 180, 120);
  result->_resultTimer = AddColumn(view, "Times", 370, 220);
  result->_trueRandomImage = AddOutcome(view, "PassPicture", "trueimage", {"よくがんばったね!", "この調子で次の級へ!"});
  result->_falseRandomImage =
      AddOutcome(view, "FailPicture", "falseimage", {"くやしい…もう一度!", "演習で復習しよう!"});

  // This button and the retry button below take the same place. ShowPass and ShowFailure show one
  // and hide the other, so a change to either must keep them exclusive.
  auto next =
      AddButton(view, "NextExercisesButton", "演習へ進む", {0.5f, 0}, {700, 140}, {0, 470}, palette::kExercises);
  result->_nextExercises = next.object;
  result->_nextExercisesBtn = next.button;

  auto oneMore = AddButton(view, "OneMoreButton", "もう一度挑戦", {0.5f, 0}, {700, 140}, {0, 470}, palette::kExam);
  result->_onemoreButton = oneMore.object;
  // The manager is captured and tested at press time, since the press comes long after the view is
  // built. It reopens the confirm popup for the exam just played instead of starting a run
  // directly.
  oneMore.button->onClick.AddListener([manager] {
    if (manager) exam_entry::OpenComfirm(manager->ChallengeNumber);
  });

  auto toList = AddButton(view, "ListButton", "試験一覧へ", {0.5f, 0}, {700, 130}, {0, 300}, palette::kNavigate);
  toList.button->onClick.AddListener([manager] {
    if (!manager) return;
    if (manager->switchobject) manager->switchobject->Switch(ExamManager::kListView);
    // The question panel hid the select button when the run began, so going back to the list has
    // to show it again.
    if (manager->questionImageC && manager->questionImageC->_selectButton)
      manager->questionImageC->_selectButton->SetActive(true);
  });
  result->_resultButton = toList.object;
  // One object, two holders: the question panel hides it during a run and the result shows it. The
  // switch button goes the opposite way.
  manager->questionImageC->_resultButton = toList.object;
  result->_answerButton = manager->questionImageC->_switchbutton;
  return view;
}

}  // namespace exam_scene
