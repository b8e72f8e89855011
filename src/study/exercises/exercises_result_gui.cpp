/*
 * Builds the result screen: the picture, the verdict and the answer time on top, two pages in the
 * middle that share one place, and four buttons below. The page builders write their texts
 * straight into the fields of the result control, which fills them when the result is shown. The
 * arrows, retry and next go through that control, while looking at the question again and
 * returning to the list go through the manager.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frame/layout/metrics.h"
#include "frame/layout/palette.h"
#include "frame/layout/screen_layout.h"
#include "study/exercises/exercises_manager.h"
#include "study/exercises/exercises_parts_gui.h"
#include "study/exercises/result_control.h"

namespace exercises_scene {
namespace {

using screen_layout::AddButton;
using screen_layout::AddImage;
using screen_layout::AddText;

// Both pages use this size and centre, so swapping them moves nothing else. The page reaches from
// -490 to -1250, which keeps it below the answer time at -370.
constexpr ui::Vec2 kPageSize{820, 760};
constexpr float kPageCentre = -870;

engine::Ref<engine::GameObject> AddPage(const engine::Ref<engine::GameObject>& view, const char* name) {
  auto page = ui::CreateUiObject(name, view);
  ui::RectOf(page)->Place({0.5f, 1}, kPageSize, {0, kPageCentre});
  page->AddComponent<ui::Image>()->color = palette::kPanel;
  return page;
}

// The judgement page: for each choice its mark and letter, and its explanation.
void BuildJudgementPage(const engine::Ref<engine::GameObject>& view, ResultControl& control) {
  auto page = AddPage(view, "SelectPage");
  const char* letters[] = {"A", "B", "C"};
  // Pointers to the control's own fields, so the loop can assign them. Both arrays must keep the
  // order of the letters, or an explanation would end up beside another choice's mark.
  engine::Ref<ui::Text>* judges[] = {&control._selectJudgeA, &control._selectJudgeB, &control._selectJudgeC};
  engine::Ref<ui::Text>* commentaries[] = {&control._selectCommentaryA, &control._selectCommentaryB,
                                           &control._selectCommentaryC};
  for (int i = 0; i < 3; ++i) {
    // The rows lie at -130, -380 and -630. Each is 220 high, so they stand 30 apart and the last
    // one ends at -740, just inside the page height of 760.
    const float y = -130.0f - 250.0f * static_cast<float>(i);
    *judges[i] = AddText(page, std::string("Judge") + letters[i], "", 48, {0.5f, 1}, {170, 220}, {-315, y});
    *commentaries[i] = AddText(page, std::string("Commentary") + letters[i], "", 36, {0.5f, 1}, {610, 220}, {90, y},
                               ui::TextAnchor::MiddleLeft);
  }
  control._resultSelect = page;
}

// The explanation page: the example sentence with its meaning, and the comment.
void BuildExplanationPage(const engine::Ref<engine::GameObject>& view, ResultControl& control) {
  auto page = AddPage(view, "ExplanationPage");
  control._questionCommentary2 = AddText(page, "QuestionCommentary2", "", 44, {0.5f, 1}, {760, 120}, {0, -90});
  control._questionCommentary = AddText(page, "QuestionCommentary", "", 38, {0.5f, 1}, {760, 120}, {0, -210});
  // The comment may run to several lines, so it starts at the upper left of a tall box and grows
  // downwards.
  control._commentText = AddText(page, "Comment", "", 36, {0.5f, 1}, {760, 420}, {0, -510}, ui::TextAnchor::UpperLeft);
  control._resultExplanation = page;
}

}  // namespace

engine::Ref<engine::GameObject> BuildResultView(const engine::Ref<engine::GameObject>& canvas,
                                                const engine::Ref<ExercisesManager>& manager,
                                                const engine::Ref<ResultControl>& control) {
  auto view = AddView(canvas, "Result", 0, kHeaderHeight);
  control->_resultImage = AddImage(view, "ResultImage", {0.5f, 1}, {420, 320}, {-230, -200});
  control->_resultjudge = AddImage(view, "JudgeImage", {0.5f, 1}, {230, 230}, {250, -160});
  AddText(view, "TimeLabel", "解答時間", 32, {0.5f, 1}, {300, 50}, {250, -310});
  control->_timeText = AddText(view, "Time", "", 52, {0.5f, 1}, {300, 70}, {250, -370});

  BuildJudgementPage(view, *control);
  BuildExplanationPage(view, *control);
  // With only two pages, a step to the left and a step to the right lead to the same page, so both
  // arrows share this handler.
  auto flip = [control] {
    if (control) control->SwitchObj();
  };
  // The arrow covers 10 to 120 from the left edge, and the page begins at 130, so the two do not
  // overlap. The right side mirrors this.
  auto left = AddButton(view, "LeftArrow", "<", {0, 1}, {110, 180}, {65, kPageCentre}, palette::kDecline);
  left.button->onClick.AddListener(flip);
  auto right = AddButton(view, "RightArrow", ">", {1, 1}, {110, 180}, {-65, kPageCentre}, palette::kDecline);
  right.button->onClick.AddListener(flip);
  control->_resultLeftArrow = left.object;
  control->_resultRightArrow = right.object;

  auto retry = AddButton(view, "RetryButton", "もう一度", {0.5f, 0}, {440, 140}, {-250, 290}, palette::kDecline);
  // Goes through the result control and not straight to the manager, as next does too.
  retry.button->onClick.AddListener([control] {
    if (control) control->RetryQuestion();
  });
  auto next = AddButton(view, "NextButton", "次の問題へ", {0.5f, 0}, {440, 140}, {250, 290}, palette::kAccept);
  next.button->onClick.AddListener([control] {
    if (control) control->NextQuestion();
  });
  auto review = AddButton(view, "QuestionButton", "問題を見る", {0.5f, 0}, metrics::kPairButton, {-250, 120},
                          palette::kExercises);
  // Switches the view without opening the question anew, so the choices keep the order that the
  // result's letters refer to.
  review.button->onClick.AddListener([manager] {
    if (manager) manager->Next(ExercisesManager::kQuestionView);
  });
  auto list = AddButton(view, "ListButton", "一覧へ", {0.5f, 0}, metrics::kPairButton, {250, 120}, palette::kDecline);
  // Passes the manager on untested, since the click does more than switch the view: it also brings
  // the persistent header back.
  list.button->onClick.AddListener([manager] { ReturnToQuestionList(manager); });
  // These open a question afresh, and its voice plays.
  for (const auto& button : {retry.button, next.button}) screen_layout::RemoveClickSound(button);
  control->_retryB = retry.object;
  control->_nextB = next.object;
  // The control takes lists of paths, and each list holds a single entry here.
  control->rightSpritePaths = {"trueimage"};
  control->wrongSpritePaths = {"falseimage"};
  return view;
}

}  // namespace exercises_scene
