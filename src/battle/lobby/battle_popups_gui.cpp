/*
 * Builds the popup that confirms a match and registers it together with the ranking's template.
 * BuildComfirm is passed as a function, so registration only names the builder and the popup's
 * address.
 */
#include "battle/lobby/battle_popups_gui.h"

#include "battle/lobby/popup_battle_challenge.h"
#include "battle/ranking/popup_battle_ranking.h"
#include "frame/layout/palette.h"
#include "frame/layout/screen_layout.h"
#include "frame/pelbin/popups.h"
#include "frame/popup/frame_popups_gui.h"

namespace {

using screen_layout::AddButton;
using screen_layout::AddCornerClose;
using screen_layout::AddText;

engine::Ref<engine::GameObject> BuildComfirm() {
  auto frame = screen_layout::CreateFrame(PopupAddress(Popups::PopupBattleComfirm), {900, 760});
  AddText(frame.panel, "Title", "対戦", 60, {0.5f, 1}, {700, 110}, {0, -90});
  AddText(frame.panel, "Message", "ライフを1つ使って\n対戦しますか?", 46, {0.5f, 1}, {800, 200}, {0, -280});
  auto ok = AddButton(frame.panel, "Ok", "OK", {0.5f, 0}, {340, 130}, {-190, 110}, palette::kAccept);
  auto cancel = AddButton(frame.panel, "Cancel", "キャンセル", {0.5f, 0}, {340, 130}, {190, 110}, palette::kDecline);
  screen_layout::SetClickSound(cancel.button, ButtonSoundType::buttonclose);
  // The buttons are wired here because PopupBattleChallenge::Init adds its action only when _btnOk
  // is set. The corner button and Cancel are the two ways to close.
  auto popup = frame.root->AddComponent<PopupBattleChallenge>();
  popup->_btnClose = AddCornerClose(frame.panel);
  popup->_btnClose2 = cancel.button;
  popup->_btnOk = ok.button;
  return frame.root;
}

}  // namespace

void RegisterBattlePopupTemplates() {
  RegisterBattleRankingTemplate();
  RegisterPopupTemplateOnce(Popups::PopupBattleComfirm, BuildComfirm);
}
