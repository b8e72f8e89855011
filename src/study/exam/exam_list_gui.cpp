/*
 * Lays out the exam list, the menu at the foot of the screen and the how-to page. The list view is
 * built without exam buttons: it gives ExamSelectControl a scroll content and the function that
 * makes one button, and the manager asks for the buttons once data is loaded. The menu and the
 * how-to page change views through the manager's switcher, so they rely on the order of views set
 * in BuildExamScene.
 */
#include <algorithm>

#include "base/text/number_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "frame/layout/metrics.h"
#include "frame/layout/palette.h"
#include "frame/layout/screen_layout.h"
#include "frame/scene/change_scene.h"
#include "frame/widgets/select_button.h"
#include "study/exam/exam_manager.h"
#include "study/exam/exam_parts_gui.h"
#include "study/exam/exam_rules.h"
#include "study/exam/exam_select_content.h"
#include "study/exam/exam_select_control.h"

namespace exam_scene {
namespace {

using screen_layout::AddButton;
using screen_layout::AddText;

// A full row is 10 + 4 * 230 + 3 * 20 + 10 = 1000 units wide; a change to columns, cell, gap or
// padding has to keep that sum within the list area.
constexpr int kColumns = 4;
constexpr ui::Vec2 kCell{230, 130};
constexpr ui::Vec2 kGap{20, 20};
constexpr float kPadding = 10;

// One exam button at grid position `position` of the scroll content, which grows to hold it.
engine::Ref<ExamSelectContent> BuildExamButton(const engine::Ref<engine::GameObject>& content, int position) {
  const int column = position % kColumns;
  const int row = position / kColumns;
  // Measured from the content's top left corner, so y runs negative. Position 5 is column 1, row
  // 1: x = 10 + 115 + 250 = 375 and y = -(10 + 65 + 150) = -225.
  const ui::Vec2 centre{kPadding + kCell.x / 2 + static_cast<float>(column) * (kCell.x + kGap.x),
                        -(kPadding + kCell.y / 2 + static_cast<float>(row) * (kCell.y + kGap.y))};
  auto button =
      AddButton(content, "Exam" + base::text::FormatInt(position + 1), "", {0, 1}, kCell, centre, palette::kExam);
  button.label->fontSize = 40;

  auto lock = AddLockCover(button.object, palette::kLockCover);
  AddText(lock, "Text", "未解放", 28, {0.5f, 0}, {kCell.x, 40}, {0, 22})->color = ui::Color::White();

  auto contentRect = ui::RectOf(content);
  // The height only ever grows, so a button in a row already covered changes nothing. Position 5
  // needs 225 + 65 + 10 = 300, which is two rows of 130, one gap of 20 and the padding at both
  // ends.
  contentRect->sizeDelta.y = std::max(contentRect->sizeDelta.y, -centre.y + kCell.y / 2 + kPadding);

  return AddSelectContent<ExamSelectContent>(button, lock);
}

// The scrolling list area; its content receives the exam buttons.
engine::Ref<engine::GameObject> AddList(const engine::Ref<engine::GameObject>& view) {
  auto scrollView = ui::CreateUiObject("Scroll", view);
  ui::RectOf(scrollView)->Stretch(40, 260, 40, 540);
  scrollView->AddComponent<ui::Image>()->color = palette::kExamList;  // takes the drags
  scrollView->AddComponent<ui::RectMask>();
  auto scroll = scrollView->AddComponent<ui::ScrollRect>();

  auto content = ui::CreateUiObject("Content", scrollView);
  // Starts with no height of its own; BuildExamButton raises it as buttons arrive.
  ui::RectOf(content)->StretchAlongTop(0);
  scroll->content = content;
  return content;
}

}  // namespace

engine::Ref<engine::GameObject> BuildListView(const engine::Ref<engine::GameObject>& canvas, ExamManager& manager) {
  auto view = ui::CreateUiObject("ExamList", canvas);
  ui::RectOf(view)->Stretch();
  AddText(view, "Title", "検定試験", 72, {0.5f, 1}, {1000, 100}, {0, -(kHeaderHeight + 70)});
  auto continueButton = AddButton(view, "ContinueButton", "", {0.5f, 1}, metrics::kLeadButton,
                                  {0, -(kHeaderHeight + 230)}, palette::kExam);

  auto select = view->AddComponent<ExamSelectControl>();
  select->_createParent = AddList(view);
  // Passed as a function because the number of exams is not known yet: ExamManager::OnLoadData
  // calls CreateQuestion on this control with the exam count.
  select->_createNodeObj = BuildExamButton;
  select->_recommendBtn = continueButton.button;
  select->_recommendText = continueButton.label;
  manager.selectC = select;
  return view;
}

engine::Ref<engine::GameObject> BuildListMenu(const engine::Ref<engine::GameObject>& canvas,
                                              const engine::Ref<ExamManager>& manager) {
  // A child of the canvas and not of the list view, so switching from the list to the how-to page
  // leaves it on screen.
  auto menu = ui::CreateUiObject("ListMenu", canvas);
  ui::RectOf(menu)->Place({0.5f, 0}, {1000, 160}, {0, 130});
  auto howTo = AddButton(menu, "HowToButton", "試験のルール", {0.5f, 0.5f}, {470, 140}, {-255, 0}, palette::kNavigate);
  // The manager is tested at the press, not at the build, since the button holds the listener for
  // as long as it exists.
  howTo.button->onClick.AddListener([manager] {
    if (manager && manager->switchobject) manager->switchobject->Switch(ExamManager::kHowToView);
  });
  auto home = AddButton(menu, "HomeButton", "ホームへ", {0.5f, 0.5f}, {470, 140}, {255, 0}, palette::kNavigate);
  BindChangeScene(home.object, Scenes::Home);
  return menu;
}

engine::Ref<engine::GameObject> BuildHowToView(const engine::Ref<engine::GameObject>& canvas,
                                               const engine::Ref<ExamManager>& manager) {
  auto view = ui::CreateUiObject("HowTo", canvas);
  ui::RectOf(view)->Stretch();
  AddText(view, "Title", "試験のルール", 64, {0.5f, 1}, {1000, 100}, {0, -(kHeaderHeight + 70)});
  // With its centre 620 below the header and a height of 900, the text runs from 170 to 1070 below
  // it, clear of the title, which ends at 120.
  AddText(view, "Body", exam_rules::HowToText(), 40, {0.5f, 1}, {960, 900}, {0, -(kHeaderHeight + 620)},
          ui::TextAnchor::UpperLeft);
  // Spans 260 to 400 above the bottom edge, which keeps it clear of the list menu at 50 to 210, as
  // that stays visible on this page.
  auto back = AddButton(view, "BackButton", "試験一覧へ戻る", {0.5f, 0}, {600, 140}, {0, 330}, palette::kNavigate);
  back.button->onClick.AddListener([manager] {
    if (manager && manager->switchobject) manager->switchobject->Switch(ExamManager::kListView);
  });
  return view;
}

}  // namespace exam_scene
