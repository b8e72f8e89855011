/*
 * Builds the cover and the loading screen under one canvas and wires them to SceneTransition.
 * Control runs through three animators: SceneTransition sets their triggers and parameters, an
 * AnimatedFade on the cover and one on the loading screen turn the states into alpha or fill, and
 * LoadingSweep moves the bar while "IsPlay" is set. The state names given here must match those
 * AnimatedFade looks for: "In", "Out", "Closed" and "Shown".
 */
#include "frame/scene/scene_transition_object.h"

#include "engine/awake_batch.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frame/layout/palette.h"
#include "frame/scene/animated_fade.h"
#include "frame/scene/random_image_and_text.h"

namespace {

// In/Out states driven by triggers; `restState` is where it starts and where "Out" ends.
void AddCoverStates(anim::Animator& animator, const std::string& restState, const std::string& shownState,
                    bool startShown) {
  // The entry state is added first; the other resting state follows.
  const std::string entry = startShown ? shownState : restState;
  animator.AddState({entry, 1, true, "", {}});
  animator.AddState({startShown ? restState : shownState, 1, true, "", {}});
  // "In" and "Out" last one second at speed 1, which lets SceneTransition::Awake set their real
  // length as 1 / duration.
  animator.AddState({"In", 1, false, shownState, {}});
  animator.AddState({"Out", 1, false, restState, {}});
  animator.AddTransition({"", "In", "In"});
  animator.AddTransition({"", "Out", "Out"});
}

// A little bar under the tip that sweeps while the scene loads.
class LoadingSweep : public engine::Component {
 public:
  engine::Ref<anim::Animator> animator;
  engine::Ref<ui::RectTransform> bar;

 protected:
  void Update() override {
    if (!animator || !bar || !animator->GetBool("IsPlay")) return;
    phase_ += engine::Time::UnscaledDeltaTime();
    // Uses the fraction of the phase: 2.5 gives 0.2 + 0.8 * 0.5 = 0.6, so the bar grows from 0.2
    // to almost 1 once a second and starts over.
    bar->localScale.x = 0.2f + 0.8f * static_cast<float>((phase_ - static_cast<int>(phase_)));
  }

 private:
  double phase_ = 0;
};

}  // namespace

engine::Ref<SceneTransition> CreateSceneTransition(const SceneTransition::TransitionSettings& settings) {
  // Declared before the first component so that Awake waits for the finished object:
  // SceneTransition::Awake reads the settings and animators, and AnimatedFade::Awake records the
  // alphas of its graphics.
  engine::AwakeBatch wholeObjectFirst;
  auto root = ui::CreateCanvas("SceneTransition", 1000);

  // The loading screen is drawn above the cover that hides the scene underneath.
  auto coverObject = ui::CreateUiObject("Cover", root);
  ui::RectOf(coverObject)->Stretch();
  auto cover = coverObject->AddComponent<ui::Image>();
  cover->color = settings.transitionColor;

  auto loading = ui::CreateUiObject("LoadingScreen", root);
  ui::RectOf(loading)->Stretch();
  auto loadingBack = loading->AddComponent<ui::Image>();
  loadingBack->color = palette::kLoadingBackground;
  // SceneTransition switches raycastTarget on the cover alone. The loading screen is faded out,
  // not deactivated, so an image in it that took presses would still block them after the cover
  // had opened.
  loadingBack->raycastTarget = false;
  auto tipImageObject = ui::CreateUiObject("TipImage", loading);
  ui::RectOf(tipImageObject)->Place({0.5f, 0.6f}, {360, 360});
  auto tipImage = tipImageObject->AddComponent<ui::Image>();
  tipImage->raycastTarget = false;
  auto tipTextObject = ui::CreateUiObject("TipText", loading);
  ui::RectOf(tipTextObject)->Place({0.5f, 0.38f}, {900, 300});
  auto tipText = tipTextObject->AddComponent<ui::Text>();
  tipText->color = palette::kLoadingTip;
  tipText->fontSize = 44;
  auto nowLoadingObject = ui::CreateUiObject("NowLoading", loading);
  ui::RectOf(nowLoadingObject)->Place({0.5f, 0.2f}, {600, 80});
  auto nowLoading = nowLoadingObject->AddComponent<ui::Text>();
  nowLoading->text = "読み込み中…";
  nowLoading->color = palette::kLoadingCaption;
  auto barObject = ui::CreateUiObject("LoadingBar", loading);
  ui::RectOf(barObject)->Place({0.5f, 0.15f}, {600, 16});
  auto bar = barObject->AddComponent<ui::Image>();
  bar->color = palette::kLoadingBar;
  bar->raycastTarget = false;

  auto coverAnim = coverObject->AddComponent<anim::Animator>();
  // The cover starts closed, which hides the first scene until its loaded event opens it; the
  // loading screen below starts hidden.
  AddCoverStates(*coverAnim, "Opened", "Closed", /*startShown=*/true);
  auto loadingAnim = loading->AddComponent<anim::Animator>();
  AddCoverStates(*loadingAnim, "Hidden", "Shown", /*startShown=*/false);
  auto contentAnim = barObject->AddComponent<anim::Animator>();
  // This animator has no motion of its own; it carries the "IsPlay" flag from SceneTransition to
  // LoadingSweep.
  contentAnim->AddState({"Idle", 1, true, "", {}});

  auto tips = root->AddComponent<RandomImageAndText>();
  tips->_targetImage = tipImage;
  tips->_targetText = tipText;
  // Paired by index with the messages below, so an entry added to or moved in one list needs the
  // same change in the other.
  tips->_spritePathList = {"life", "paper", "diamond", "trueimage"};
  tips->_messageList = {
      "試験やバトルに挑戦するとライフを1つ使います。\nライフがない時は動画を見て回復できます。",
      "カンニングペーパーを使うと、試験の答えがひとつわかります。",
      "宝石はショップでライフやカンニングペーパーと交換できます。",
      "演習の5問目まで解くと、\nその級の試験に挑戦できます。",
  };

  auto transition = root->AddComponent<SceneTransition>();
  transition->settings = settings;
  transition->loadingScreen = loading;
  transition->imageTransition = cover;
  transition->transitionAnim = coverAnim;
  transition->loadingScreenAnim = loadingAnim;
  transition->_loadcontentAnim = contentAnim;
  transition->_rndImageText = tips;

  auto coverFade = coverObject->AddComponent<AnimatedFade>();
  coverFade->animator = coverAnim;
  coverFade->graphics = {cover};
  auto loadingFade = loading->AddComponent<AnimatedFade>();
  loadingFade->animator = loadingAnim;
  // Alpha is written to each graphic separately, so a part added to the loading screen must be
  // listed here or it will not fade with the rest.
  loadingFade->graphics = {loadingBack, tipImage, tipText, nowLoading, bar};
  auto sweep = root->AddComponent<LoadingSweep>();
  sweep->animator = contentAnim;
  sweep->bar = ui::RectOf(barObject);
  return transition;
}
