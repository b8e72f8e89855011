/*
 * Builds the templates of two popups and registers them by address. Each builder starts from the
 * common frame, adds its pictures, texts or buttons to the panel, and hands them to the popup
 * component on the frame's root. Texts that depend on the occasion are created empty and left for
 * that component to fill.
 */
#include "study/exercises/exercises_popups_gui.h"

#include "engine/anim/animator.h"
#include "frame/layout/palette.h"
#include "frame/layout/screen_layout.h"
#include "frame/pelbin/popups.h"
#include "frame/popup/frame_popups_gui.h"
#include "frame/popup/popup_animation.h"
#include "study/exercises/popup_exam_challenge.h"

namespace {

using screen_layout::AddButton;
using screen_layout::AddImage;
using screen_layout::AddText;
using screen_layout::CreateFrame;

// The answer animation stays this long, then closes itself.
constexpr double kAnswerAnimationSeconds = 1.2;

engine::Ref<engine::GameObject> BuildAnswerAnimation() {
  // The common frame brings its own dimmer and panel colours, which are replaced here for this
  // popup alone.
  auto frame = CreateFrame(PopupAddress(Popups::PopupAnim1), {900, 900});
  frame.root->Find("Dimmer")->GetComponent<ui::Image>()->color = palette::kAnswerAnimationDimmer;
  frame.panel->GetComponent<ui::Image>()->color = palette::kAnswerAnimationPanel;
  auto picture = AddImage(frame.panel, "AnimImage", {0.5f, 0.5f}, {560, 560}, {0, 110});
  auto mark = AddImage(frame.panel, "JudgeImage", {0.5f, 0.5f}, {240, 240}, {280, 300});
  auto message = AddText(frame.panel, "Message", "", 96, {0.5f, 0}, {800, 180}, {0, 140});

  auto animator = frame.root->AddComponent<anim::Animator>();
  // The single state has one event, placed at its very end, 1.2 seconds in. The event refers to
  // AfterCB by name, so renaming that method means changing this string too.
  animator->AddState(
      {.name = "Show", .length = kAnswerAnimationSeconds, .events = {{kAnswerAnimationSeconds, "AfterCB"}}});

  auto popup = frame.root->AddComponent<PopupAnimation>();
  popup->_anim = animator;
  popup->_animImage = picture;
  popup->_judgeImage = mark;
  popup->_animText = message;
  return frame.root;
}

engine::Ref<engine::GameObject> BuildExamChallenge() {
  auto frame = CreateFrame(PopupAddress(Popups::PopupExamChallenge), {920, 820});
  auto title = AddText(frame.panel, "Title", "", 56, {0.5f, 1}, {800, 160}, {0, -150});
  AddText(frame.panel, "Message", "試験に合格すると\n次のレベルの演習へ進めます。", 38, {0.5f, 1}, {800, 200},
          {0, -350});
  auto ok = AddButton(frame.panel, "Ok", "試験に挑戦する", {0.5f, 0}, {560, 130}, {0, 260}, palette::kAccept);
  // The buttons are 130 high and their positions 160 apart, which leaves a gap of 30 between them.
  auto close = AddButton(frame.panel, "Close", "ホームへ戻る", {0.5f, 0}, {560, 130}, {0, 100}, palette::kDecline);
  screen_layout::SetClickSound(close.button, ButtonSoundType::buttonclose);

  auto popup = frame.root->AddComponent<PopupExamChallenge>();
  popup->_btnOk = ok.button;
  popup->_btnClose = close.button;
  popup->_ChallengeTitle = title;
  return frame.root;
}

}  // namespace

// The builder functions themselves are passed, so registering creates no popup objects.
void RegisterExercisesPopupTemplates() {
  RegisterPopupTemplateOnce(Popups::PopupAnim1, BuildAnswerAnimation);
  RegisterPopupTemplateOnce(Popups::PopupExamChallenge, BuildExamChallenge);
}
