/*
 * Builds the templates of the exam popups and registers them by key. The confirm popup carries a
 * time boost menu that opens inside the panel; the two retry popups share one frame and one class,
 * PopupExamRetry, and differ in message, height and offers. The builders create the widgets and
 * store them in the popup's fields, while the button listeners here call back into the popup.
 */
#include "study/exam/exam_popups_gui.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frame/layout/metrics.h"
#include "frame/layout/palette.h"
#include "frame/layout/screen_layout.h"
#include "frame/pelbin/popups.h"
#include "frame/popup/frame_popups_gui.h"
#include "frame/popup/panel_fit.h"
#include "study/exam/popup_exam_comfirm.h"
#include "study/exam/popup_exam_retry.h"

namespace {

using screen_layout::AddButton;
using screen_layout::AddCornerClose;
using screen_layout::AddText;
using screen_layout::CreateFrame;

engine::Ref<engine::GameObject> BuildComfirm() {
  auto frame = CreateFrame(PopupAddress(Popups::PopupExamComfirm), {920, 1180});
  auto close = AddCornerClose(frame.panel);
  auto heading = AddText(frame.panel, "Title", "", 54, {0.5f, 1}, {720, 110}, {0, -90});
  auto rules = AddText(frame.panel, "Rules", "", 44, {0.5f, 1}, {800, 160}, {0, -250});

  auto boostOpen =
      AddButton(frame.panel, "BoostButton", "時間ブースト（+10秒）", {0.5f, 1}, {620, 120}, {0, -430}, palette::kBoost);
  // Takes the same place as the boost button above, 430 below the panel's top, and therefore
  // starts hidden.
  auto boostMark =
      AddText(frame.panel, "BoostMark", "時間ブースト中! 制限時間+10秒", 44, {0.5f, 1}, {800, 120}, {0, -430});
  boostMark->color = palette::kBoostMark;
  boostMark->Owner()->SetActive(false);

  auto menu = ui::CreateUiObject("BoostMenu", frame.panel);
  // Covers 500 to 800 below the panel's top, starting 10 under the boost button, whose lower edge
  // is at 490.
  ui::RectOf(menu)->Place({0.5f, 1}, {800, 300}, {0, -650});
  auto video =
      AddButton(menu, "VideoBoostButton", "動画を見て+10秒", {0.5f, 1}, {700, 120}, {0, -70}, palette::kWatchVideo);
  // Hung from the menu's bottom while the video button hangs from its top: they fill 170 to 290
  // and 10 to 130 of the 300 units, with 40 between them.
  auto paper = AddButton(menu, "PaperBoostButton", "カンニングペーパー1枚で+10秒", {0.5f, 0}, {700, 120}, {0, 70},
                         palette::kBoost);
  menu->SetActive(false);

  auto ok = AddButton(frame.panel, "Ok", "挑戦する", {0.5f, 0}, metrics::kPopupButton, {0, 120}, palette::kAccept);

  auto fit = frame.root->AddComponent<PanelFit>();
  fit->panel = frame.panel;
  fit->gap = 120;  // the boost menu, while it is closed, leaves no space

  auto popup = frame.root->AddComponent<PopupExamComfirm>();
  popup->_btnClose = close;
  popup->_btnOk = ok.button;
  popup->_text = heading;
  popup->_viewmessage = rules;
  popup->TimeBoostBtn = boostOpen.object;
  popup->TimeBoostObj = boostMark->Owner();
  popup->TimeBoostMenuObj = menu;
  popup->_adboostBtn = video.button;
  popup->_cheetBoostBtn = paper.button;
  popup->_boostOpenBtn = boostOpen.button;
  // The order matters: the menu is switched first, so that Fit works on the panel with the menu in
  // its new state.
  boostOpen.button->onClick.AddListener([popup, fit] {
    if (popup) popup->SwitchTimeBoostObj();
    if (auto* f = fit.Get()) f->Fit();  // the menu's buttons take taps at once
  });
  return frame.root;
}

// A retry offer: its button runs `offer` on the popup.
void AddOffer(const engine::Ref<engine::GameObject>& panel, const engine::Ref<PopupExamRetry>& popup, const char* name,
              const char* label, float y, void (PopupExamRetry::*offer)(), engine::Ref<ui::Button>* button = nullptr) {
  auto made = AddButton(panel, name, label, {0.5f, 0}, {760, 130}, {0, y}, palette::kWatchVideo);
  made.button->onClick.AddListener([popup, offer] {
    if (auto* p = popup.Get()) (p->*offer)();
  });
  if (button) *button = made.button;
}

// The frame of both retry templates; `message` explains the offers.
engine::Ref<PopupExamRetry> BuildRetryFrame(Popups key, const char* message, ui::Vec2 size,
                                            engine::Ref<engine::GameObject>* panel) {
  auto frame = CreateFrame(PopupAddress(key), size);
  AddText(frame.panel, "Title", "再挑戦", 60, {0.5f, 1}, {700, 110}, {0, -90});
  AddText(frame.panel, "Message", message, 42, {0.5f, 1}, {800, 200}, {0, -270});
  auto back = AddButton(frame.panel, "Back", "閉じる", {0.5f, 0}, {480, 120}, {0, 100}, palette::kDecline);
  screen_layout::SetClickSound(back.button, ButtonSoundType::buttonclose);
  auto popup = frame.root->AddComponent<PopupExamRetry>();
  popup->_btnClose = AddCornerClose(frame.panel);
  popup->_btnClose2 = back.button;
  *panel = frame.panel;
  return popup;
}

engine::Ref<engine::GameObject> BuildRetry() {
  engine::Ref<engine::GameObject> panel;
  auto popup =
      BuildRetryFrame(Popups::PopupExamRetry, "動画を見てライフを1つ使い\nもう一度挑戦しよう!", {920, 960}, &panel);
  // Offers are placed from the panel's bottom: this one fills 355 to 485 and the next 195 to 325,
  // above the back button, which ends at 160. Only this button is kept in the popup, as
  // _timeboost.
  AddOffer(panel, popup, "TimeBoostButton", "制限時間+10秒で再挑戦", 420, &PopupExamRetry::TimeBoost,
           &popup->_timeboost);
  AddOffer(panel, popup, "PaperButton", "カンニングペーパー+1枚で再挑戦", 260, &PopupExamRetry::GetCheatPaper);
  return popup->Owner();
}

engine::Ref<engine::GameObject> BuildRetryLife() {
  engine::Ref<engine::GameObject> panel;
  auto popup =
      BuildRetryFrame(Popups::PopupExamRetryLife,
                      "ライフがありません\n動画を見てライフを1つもらい\nもう一度挑戦しよう!", {920, 820}, &panel);
  // The single offer takes the lower of the two places used in BuildRetry, so the panel can be 820
  // high where that one needs 960.
  AddOffer(panel, popup, "LifeRetryButton", "動画を見て再挑戦", 260, &PopupExamRetry::LifeRetry);
  return popup->Owner();
}

}  // namespace

// The keys match those the builders pass to PopupAddress for their frames; a key changed in one
// place has to change in the other.
void RegisterExamPopupTemplates() {
  RegisterPopupTemplateOnce(Popups::PopupExamComfirm, BuildComfirm);
  RegisterPopupTemplateOnce(Popups::PopupExamRetry, BuildRetry);
  RegisterPopupTemplateOnce(Popups::PopupExamRetryLife, BuildRetryLife);
}
