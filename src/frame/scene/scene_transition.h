#pragma once

#include <optional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/ui/graphic.h"
#include "frame/layout/palette.h"

class RandomImageAndText;

// Covers the screen, shows the loading screen with a tip, loads the next scene and uncovers
// the screen once it has loaded. One per run, kept across scenes.
class SceneTransition : public engine::Component {
 public:
  enum class TransitionMethod { Fill = 0, Opacity = 1 };

  struct TransitionSettings {
    ui::Color transitionColor = palette::kTransitionCover;
    TransitionMethod transitionMethod = TransitionMethod::Opacity;
    float transitionDuration = 0.35f;               // one cover animation, real seconds
    float loadingTime = 0.9f;                       // added to the cover time before the load starts
    float timeToShowLoadingScreen = 0.5f;           // from the start to the loading screen
    float loadingScreenTransitionDuration = 0.25f;  // one loading-screen animation
    bool openOnWake = true;                         // uncover also after a load without a transition
  };

  static inline engine::Ref<SceneTransition> instance;

  engine::Ref<engine::GameObject> loadingScreen;
  engine::Ref<ui::Image> imageTransition;
  engine::Ref<anim::Animator> loadingScreenAnim;
  engine::Ref<anim::Animator> transitionAnim;
  TransitionSettings settings;
  bool open = false;
  std::optional<engine::RoutineId> waitLoadingScreen;
  engine::Ref<RandomImageAndText> _rndImageText;
  engine::Ref<anim::Animator> _loadcontentAnim;

  void LoadScene(const std::string& sceneName);
  void ChangeTransitionMethod(TransitionMethod tMethod);
  void Open();
  void Close();
  // From LoadScene until the cover has opened on the next scene, and while any cover opens.
  bool IsTransitioning() const { return open || coversOpening_ > 0; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Routine Load(std::string sceneName);
  engine::Routine ShowLoadingScreenLater();
  engine::Routine ReleaseCover();
  void OnSceneLoaded(const std::string& sceneName);
  void StopLoadingScreen();

  int sceneLoadedListener_ = 0;
  int coversOpening_ = 0;
};
