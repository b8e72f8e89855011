/*
 * Builds the battle's result screen under the given canvas and wires it to its
 * BattleResultControl. The texts and pictures start empty; the control fills them when its Init
 * runs at the end of the match. The control is also published in the shared BattleViews, through
 * which the rest of the battle reaches it. The buttons call back into the control for a new battle
 * or the ranking popup.
 */
#include <string>

#include "battle/battle_parts_gui.h"
#include "battle/match/battle_manager.h"
#include "battle/ranking/popup_battle_ranking.h"
#include "battle/result/battle_result_control.h"
#include "engine/anim/animator.h"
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

// One player's row: the rank picture, the name and the right answers.
void AddRow(const engine::Ref<engine::GameObject>& view, BattleResultControl& result, size_t index, float top) {
  // `index` also selects the slot in the control's two-entry arrays, so it must be 0 or 1.
  auto row = ui::CreateUiObject("Row" + std::to_string(index), view);
  ui::RectOf(row)->Place({0.5f, 1}, {960, 280}, {0, top});
  row->AddComponent<ui::Image>()->color = palette::kRow;
  // The picture has no content yet; ResultView loads it by path once the players are known.
  result._pImages[index] = AddImage(row, "Rank", {0, 0.5f}, {220, 220}, {150, 0});
  auto name = AddText(row, "Name", "", 60, {0, 0.5f}, {640, 110}, {600, 55}, ui::TextAnchor::MiddleLeft);
  // Names are the players' own: never markup.
  name->richText = false;
  name->wrap = false;
  result._pNames[index] = name;
  result._pScores[index] = AddText(row, "Score", "", 52, {0, 0.5f}, {640, 100}, {600, -60}, ui::TextAnchor::MiddleLeft);
}

// "IsPlay" moves the view from its idle state to its entrance.
engine::Ref<anim::Animator> AddEntrance(const engine::Ref<engine::GameObject>& view) {
  auto animator = view->AddComponent<anim::Animator>();
  animator->AddState({"Idle", 1, true, "", {}});
  animator->AddState({"Show", 0.5, false, "", {}});
  // The name "IsPlay" must match the one ResultView sets on the animator, or the entrance never
  // starts.
  animator->AddTransition({"Idle", "Show", "", "IsPlay"});
  return animator;
}

}  // namespace

engine::Ref<engine::GameObject> BuildResultView(const engine::Ref<engine::GameObject>& canvas, BattleViews& views) {
  // Done before the ranking button exists, so that OpenRanking finds the template at the first
  // click.
  RegisterBattleRankingTemplate();
  auto view = ui::CreateUiObject("Result", canvas);
  ui::RectOf(view)->Stretch();
  auto result = view->AddComponent<BattleResultControl>();
  // Published before the view is filled in; callers must wait for the whole build before they run
  // Init, which uses the references set below.
  views.resultC = result;

  result->_anim = AddEntrance(view);
  result->_judge = AddText(view, "Judge", "", 150, {0.5f, 1}, {900, 220}, {0, -260});
  // The rows are 280 tall and placed 320 apart, which leaves 40 between them. Slot 0 is the upper
  // one and shows the local player after a surrender.
  AddRow(view, *result, 0, -580);
  AddRow(view, *result, 1, -900);
  result->_myscore = AddText(view, "Record", "", 72, {0.5f, 1}, {900, 120}, {0, -1160});
  result->_mycontinuescore = AddText(view, "Streak", "", 60, {0.5f, 1}, {900, 100}, {0, -1280});
  result->_mycontinuescore->color = palette::kResultStreak;

  auto again = AddButton(view, "NewBattleButton", "もう一度対戦", {0.5f, 0}, metrics::kWideButton, {0, 430},
                         palette::kNewBattle);
  // The handlers capture the reference and test it, so they do not call into a control that is
  // gone.
  again.button->onClick.AddListener([result] {
    if (result) result->ReloadScene();
  });
  auto ranking = AddButton(view, "RankingButton", "ランキング", {0.5f, 0}, {760, 140}, {0, 250}, palette::kNavigate);
  ranking.button->onClick.AddListener([result] {
    if (result) result->OpenRanking();
  });

  // The answer button belongs to another view and is borrowed here, so that the control can hide
  // it when the result opens. That view must therefore be built first; otherwise the reference
  // stays empty.
  if (views._AnswerBtn) result->_answerButton = views._AnswerBtn->Owner();
  return view;
}

}  // namespace battle_scene
