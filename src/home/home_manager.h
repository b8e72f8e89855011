#pragma once

#include <array>

#include "engine/game_object.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"

// Controller of the "Home" scene: once the master data is in memory it lifts the loading
// cover and points the player to the next step (the next practice question, the next exam,
// or the in-preparation panel), and tops up the all-unlock plan with newly added questions.
class HomeManager : public engine::Component {
 public:
  static constexpr int kExercisesView = 0;
  static constexpr int kExamView = 1;
  static constexpr int kPreparationView = 2;

  std::array<engine::Ref<engine::GameObject>, 3> _viewObj;
  engine::Ref<ui::Image> _targetImage;
  engine::Ref<ui::Text> _transText;
  engine::Ref<ui::Text> _engText;
  engine::Ref<ui::Text> _challengeText;
  engine::Ref<ui::Button> _exeButton;
  engine::Ref<engine::GameObject> _loadingObj;

  void Check();
  void ViewExam();
  void ViewExercises();
  void ViewPreparation();
  void CheckUnlockLevel();

  // Buttons.
  void OpenOption();
  void OpenTransShop();
#ifdef LEXIQUOR_DEVELOPER_BUILD
  void DebugAddLife();
  void DebugQuestionCheck();
#endif

 protected:
  void Start() override;

 private:
  void Show(int view);
};
