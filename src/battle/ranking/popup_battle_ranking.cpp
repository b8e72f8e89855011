/*
 * Builds the ranking popup's object tree in code and registers the builder as the popup's
 * template. The builder makes the frame, the header texts, the two buttons and a scroll view, then
 * puts the BattleRanking on the scroll content and hands it the texts, the scroll view and AddRow
 * as its row factory. From then on the list fills the texts itself, and the buttons only pass
 * their clicks on to it.
 */
#include "battle/ranking/popup_battle_ranking.h"

#include "engine/awake_batch.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "frame/layout/palette.h"
#include "frame/layout/screen_layout.h"
#include "frame/pelbin/popups.h"
#include "frame/popup/frame_popups_gui.h"

namespace {

using screen_layout::AddButton;
using screen_layout::AddCornerClose;
using screen_layout::AddText;

constexpr float kRowHeight = 120;

// The row's place follows from the number of children the content already has, so rows must be its
// only children and be added in display order. Row 0 starts 6 below the top, row 2 at 2 * 120 + 6
// = 246.
engine::Ref<EventRankingNode> AddRow(const engine::Ref<engine::GameObject>& content) {
  const int index = static_cast<int>(content->Children().size());
  auto row = ui::CreateUiObject("Row" + std::to_string(index), content);
  auto rect = ui::RectOf(row);
  rect->anchorMin = {0, 1};
  rect->anchorMax = {1, 1};
  rect->pivot = {0.5f, 1};
  // With the anchors stretched across the content, -24 makes the row 24 narrower than its parent.
  // The height of 108 within a step of 120 leaves 12 between rows.
  rect->sizeDelta = {-24, kRowHeight - 12};
  rect->anchoredPosition = {0, -(index * kRowHeight + 6)};
  rect->localScale = {1, 1};
  row->AddComponent<ui::Image>()->color = palette::kRow;
  auto node = row->AddComponent<EventRankingNode>();
  node->m_UserRank = AddText(row, "Rank", "", 44, {0, 0.5f}, {180, 90}, {110, 0});
  node->m_UserName = AddText(row, "Name", "", 42, {0, 0.5f}, {420, 90}, {420, 0}, ui::TextAnchor::MiddleLeft);
  // A name is shown as typed and on one line, so markup in it has no effect and a long one cannot
  // grow into a second line.
  node->m_UserName->richText = false;
  node->m_UserName->wrap = false;
  node->m_UserPoint = AddText(row, "Point", "", 44, {1, 0.5f}, {220, 90}, {-130, 0}, ui::TextAnchor::MiddleRight);
  return node;
}

engine::Ref<engine::GameObject> BuildBattleRanking() {
  auto frame = screen_layout::CreateFrame(PopupAddress(Popups::PopupBattleRanking), {960, 1640});
  auto popup = frame.root->AddComponent<PopupBattleRanking>();
  popup->_btnClose = AddCornerClose(frame.panel);

  auto title = AddText(frame.panel, "Title", "勝利数ランキング", 60, {0.5f, 1}, {640, 110}, {0, -80});
  auto switcher = AddButton(frame.panel, "SwitchButton", "連勝ランキング", {0.5f, 1}, {460, 110}, {0, -210},
                            palette::kRankingSwitch);
  AddText(frame.panel, "MyRankLabel", "あなたの順位", 38, {0.5f, 1}, {300, 70}, {-230, -320});
  auto myRank = AddText(frame.panel, "MyRank", "", 48, {0.5f, 1}, {300, 80}, {-230, -390});
  AddText(frame.panel, "MyPointLabel", "あなたの記録", 38, {0.5f, 1}, {300, 70}, {230, -320});
  auto myPoint = AddText(frame.panel, "MyPoint", "", 48, {0.5f, 1}, {300, 80}, {230, -390});

  auto view = ui::CreateUiObject("Scroll", frame.panel);
  ui::RectOf(view)->Stretch(40, 210, 40, 460);
  view->AddComponent<ui::Image>()->color = palette::kRankingList;
  view->AddComponent<ui::RectMask>();
  auto scroll = view->AddComponent<ui::ScrollRect>();
  auto content = ui::CreateUiObject("Content", view);
  // The height is fixed for the full list, 100 * 120 + 12 = 12012, and does not follow the rows
  // really made. The last row ends at 99 * 120 + 6 + 108 = 11994, just inside it; a change of
  // kRowHeight carries over to both.
  ui::RectOf(content)->StretchAlongTop(BattleRanking::kRowCount * kRowHeight + 12);
  scroll->content = content;

  auto toggle = AddButton(frame.panel, "FetchButton", "上位100位を表示", {0.5f, 0}, {560, 120}, {0, 100},
                          palette::kRankingToggle);

  engine::Ref<BattleRanking> ranking;
  {
    // The list starts its work once every reference is in place.
    engine::AwakeBatch batch;
    ranking = content->AddComponent<BattleRanking>();
    ranking->m_MyPoint = myPoint;
    ranking->m_MyRank = myRank;
    ranking->m_RankingNode = AddRow;
    ranking->m_EventBoard = scroll;
    ranking->m_FetchButtonText = toggle.label;
    ranking->m_SwitchBtnText = switcher.label;
    ranking->m_TitleText = title;
    ranking->m_FetchButton = toggle.button;
  }
  popup->ranking = ranking;
  // The listener keeps its own reference and tests it at each click, so a click without a list
  // does nothing.
  toggle.button->onClick.AddListener([ranking] {
    if (ranking) ranking->FetchRankButton();
  });
  switcher.button->onClick.AddListener([ranking] {
    if (ranking) ranking->SwitchRanking();
  });
  return frame.root;
}

}  // namespace

// Runs at every build of the result view, so the registration has to bear being repeated.
void RegisterBattleRankingTemplate() {
  RegisterFramePopupTemplates();
  RegisterPopupTemplateOnce(Popups::PopupBattleRanking, BuildBattleRanking);
}
