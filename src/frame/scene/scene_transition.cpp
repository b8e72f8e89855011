/*
 * Runs a scene change as coroutines: LoadScene draws a tip and starts Load, which closes the
 * cover, waits, loads the scene and polls until it is done. After a good load the scene-loaded
 * event opens the cover; Load does so itself only on failure. `open` is true from the start of
 * Load until Open runs, and Update uses it to start the loading-screen timer. All waits count real
 * seconds, so a stopped game clock does not hold up a change.
 */
#include "frame/scene/scene_transition.h"

#include "base/log/log.h"
#include "base/reset/global_reset.h"
#include "engine/scene.h"
#include "frame/scene/random_image_and_text.h"

void SceneTransition::Awake() {
  if (instance) {
    engine::Destroy(Owner());
    return;
  }
  instance = engine::RefTo(this);
  engine::DontDestroyOnLoad(Owner());
  if (imageTransition) imageTransition->color = settings.transitionColor;
  // The cover states are one second long, so a duration of 0.35 needs a speed of about 2.86. Read
  // only here: settings must be in place before Awake, and the duration must not be zero.
  if (transitionAnim) transitionAnim->speed = 1.0f / settings.transitionDuration;
  ChangeTransitionMethod(settings.transitionMethod);
  if (loadingScreenAnim) {
    loadingScreenAnim->SetInteger("Method", 1);
    loadingScreenAnim->speed = 1.0f / settings.loadingScreenTransitionDuration;
  }
}

void SceneTransition::OnEnable() {
  auto self = engine::RefTo(this);
  sceneLoadedListener_ = engine::SceneManager::AddSceneLoadedListener([self](const std::string& name) {
    if (auto* transition = self.Get()) transition->OnSceneLoaded(name);
  });
}

void SceneTransition::OnDisable() { engine::SceneManager::RemoveSceneLoadedListener(sceneLoadedListener_); }

void SceneTransition::ChangeTransitionMethod(TransitionMethod tMethod) {
  settings.transitionMethod = tMethod;
  if (!transitionAnim) return;
  if (tMethod == TransitionMethod::Fill) transitionAnim->SetInteger("Method", 0);
  if (tMethod == TransitionMethod::Opacity) transitionAnim->SetInteger("Method", 1);
}

void SceneTransition::LoadScene(const std::string& sceneName) {
  if (_rndImageText) _rndImageText->RandomChoice();
  if (_loadcontentAnim) _loadcontentAnim->SetBool("IsPlay", true);
  StartCoroutine(Load(sceneName));
}

void SceneTransition::Close() {
  if (transitionAnim) transitionAnim->SetTrigger("In");
  if (imageTransition) imageTransition->raycastTarget = true;
}

void SceneTransition::Open() {
  if (transitionAnim) transitionAnim->SetTrigger("Out");
  if (imageTransition) imageTransition->raycastTarget = true;
  // Counted only if the coroutine started, because ReleaseCover is what counts down again.
  if (StartCoroutine(ReleaseCover()) != 0) ++coversOpening_;
  open = false;
}

void SceneTransition::Update() {
  // The stored id also marks the timer as started, so it runs once per change until
  // StopLoadingScreen resets it.
  if (open && !waitLoadingScreen) waitLoadingScreen = StartCoroutine(ShowLoadingScreenLater());
}

engine::Routine SceneTransition::Load(std::string sceneName) {
  open = true;
  Close();
  // By default 0.35 + 0.9 = 1.25 seconds, so the loading screen, due after 0.5, appears before the
  // load starts.
  co_await engine::RealSeconds(settings.transitionDuration + settings.loadingTime);
  auto load = engine::SceneManager::LoadSceneAsync(sceneName);
  while (!load->isDone) co_await engine::NextFrame();
  if (load->failed) {
    // No scene-loaded event follows a failed load: uncover the scene still shown.
    base::log::Error("シーンを読み込めませんでした: " + sceneName);
    Open();
    StopLoadingScreen();
  }
}

engine::Routine SceneTransition::ShowLoadingScreenLater() {
  co_await engine::RealSeconds(settings.timeToShowLoadingScreen);
  if (loadingScreenAnim) loadingScreenAnim->SetTrigger("In");
}

engine::Routine SceneTransition::ReleaseCover() {
  // The cover goes on taking presses until its opening animation has had time to end.
  co_await engine::RealSeconds(settings.transitionDuration);
  if (loadingScreen) loadingScreen->SetActive(true);
  if (_loadcontentAnim) _loadcontentAnim->SetBool("IsPlay", false);
  if (imageTransition) imageTransition->raycastTarget = false;
  --coversOpening_;
}

void SceneTransition::StopLoadingScreen() {
  if (!waitLoadingScreen) return;
  StopCoroutine(*waitLoadingScreen);
  waitLoadingScreen.reset();
  if (loadingScreenAnim) loadingScreenAnim->SetTrigger("Out");
}

void SceneTransition::OnSceneLoaded(const std::string&) {
  // With openOnWake off, a load that did not come through LoadScene leaves the cover as it is.
  if (!settings.openOnWake && !open) return;
  Open();
  StopLoadingScreen();
}

namespace {
// A reference left set would make Awake destroy the next transition object as a duplicate.
const base::GlobalReset kReset{base::ResetPhase::State, [] { SceneTransition::instance = {}; }};
}  // namespace
