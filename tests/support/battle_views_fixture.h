#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/answer/answer_input.h"
#include "battle/answer/battle_answer_control.h"
#include "battle/battle_parts_gui.h"
#include "battle/match/battle_hooks.h"
#include "battle/match/battle_manager.h"
#include "battle/question/battle_question_image_control.h"
#include "engine/awake_batch.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/driver.h"
#include "frame/pelbin/popups.h"
#include "frame/popup/popup_animation.h"
#include "frame/sound/sound_manager.h"
#include "frame/switch/switch_object.h"
#include "platform/save/save_file.h"
#include "support/battle_manager_test_peer.h"
#include "support/battle_net_fixture.h"

// The Battle scene's question view and answer overlay under its controller and view switcher,
// with the sound manager; the match driver and a peer come on demand.
class BattleViewsFixture : public BattleNetFixture {
 protected:
  static constexpr const char* kQuestion = "Canvas/Question/";
  static constexpr const char* kAnswer = "Canvas/Answer/";

  using Peer = BattleManagerTestPeer;

  void SetUp() override {
    BattleNetFixture::SetUp();
    InstallBattleHooks();
    // The AI opponent reads the stand-in's gates.
    QuestionGate::CurrentHook = [this] { return std::optional(driver_.Gate()); };
    platform::save::SaveBool("BattleTutorial", true);
    engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();

    BuildScene();
    engine::Engine::Step();
  }

  // Built as a scene load builds it: every Awake once the whole scene exists.
  void BuildScene() {
    engine::AwakeBatch batch;
    auto controller = engine::GameObject::Create("BattleManager");
    switcher_ = controller->AddComponent<SwitchObject>();
    manager_ = controller->AddComponent<BattleManager>();
    BattleViews views;
    views.switchobject = switcher_;
    auto canvas = ui::CreateCanvas("Canvas");
    canvas->AddComponent<ui::Image>()->color = ui::Color::Rgb(255, 250, 238);
    auto lobby = ui::CreateUiObject("Lobby", canvas);
    auto question = battle_scene::BuildQuestionView(canvas, views);
    auto answer = battle_scene::BuildAnswerView(canvas, views);
    auto result = ui::CreateUiObject("Result", canvas);
    manager_->SetViews(views);
    switcher_->_objects = {lobby, question, answer, result};
    switcher_->Switch(0);
  }

  // What the question driver does when the clock of a new question starts: the question view
  // with both parts filled.
  void ShowQuestion(AnswerInput inputKind, const std::string& ans1, const std::string& ans2, const std::string& ans3,
                    const std::string& right, bool listening = false) {
    Peer::QuizCount(*manager_) += 1;
    Peer::IsWaitTime(*manager_) = false;
    Peer::IsTimerEnd(*manager_) = false;
    Peer::IsTimer(*manager_) = true;
    Peer::IsMissAnswer(*manager_) = false;
    switcher_->Switch(BattleManager::kQuestionView);
    Display()->Init("e001", "彼は手にりんごを持っています。", "He has an ( ) in his hand.", listening ? "l001" : "e001",
                    manager_->QuizCount(), "りんご", listening);
    Answers()->Init("英訳問題\n（　　　）に入る英訳を選べ", "He has an ( ) in his hand.", ans1, ans2, ans3, right,
                    "りんご は apple よ!", inputKind);
  }
  void ShowChoices() { ShowQuestion(AnswerInput::Choice, "apple", "orange", "egg", "apple"); }
  void ShowTyping(const std::string& word) { ShowQuestion(AnswerInput::Typing, word, "orange", "egg", word); }

  static bool Buzz() { return ui::driver::Press(std::string(kQuestion) + "AnswerButton"); }
  static bool OverlayShown() { return ui::driver::IsShown("Canvas/Answer"); }

  // The choice button (0..2) showing the right answer, or one showing a wrong one; -1 for none.
  static int ChoiceShowing(bool right) {
    const auto& control = *Answers();
    for (size_t k = 0; k < control.answers.size(); ++k)
      if ((control.answers[k] == control.trueAnswer) == right) return static_cast<int>(k);
    return -1;
  }
  static bool PressChoice(int k) {
    return ui::driver::Press(std::string(kAnswer) + "Choices/Choice" + std::to_string(k));
  }
  static std::vector<std::string> KeyLabels() {
    std::vector<std::string> labels;
    for (const auto& label : Answers()->_manualBtnText) labels.push_back(label->text);
    return labels;
  }
  // Presses the key showing `letter`, or one that does not when `showing` is false.
  static bool PressKey(const std::string& letter, bool showing = true) {
    const auto labels = KeyLabels();
    for (size_t i = 0; i < labels.size(); ++i)
      if ((labels[i] == letter) == showing)
        return ui::driver::Press(std::string(kAnswer) + "Typing/Key" + std::to_string(i));
    return false;
  }

  // The result effects open now, and the picture of the first.
  static std::vector<engine::Ref<PopupAnimEffect>> OpenEffects() {
    std::vector<engine::Ref<PopupAnimEffect>> effects;
    for (const auto& scene : engine::SceneManager::LoadedScenes())
      for (const auto& root : scene->RootObjects())
        if (auto effect = root ? root->GetComponent<PopupAnimEffect>() : engine::Ref<PopupAnimEffect>())
          effects.push_back(effect);
    return effects;
  }
  static int Effects() { return static_cast<int>(OpenEffects().size()); }
  // The picture of the first effect, once it has loaded (within a few frames).
  static std::string EffectPicture() {
    StepUntil(
        [] {
          const auto effects = OpenEffects();
          return !effects.empty() && effects[0]->_animImage && effects[0]->_animImage->sprite;
        },
        5);
    for (const auto& effect : OpenEffects()) {
      const auto& image = effect->_animImage;
      if (!image || !image->sprite || !image->sprite->texture) return "";
      return image->sprite->texture->file.stem().string();
    }
    return "";
  }
  static bool BuzzInteractable() { return BattleManager::main->Views()._AnswerBtn->interactable; }

  static engine::Ref<BattleQuestionImageControl> Display() { return BattleManager::main->Views().questionImageC; }
  static engine::Ref<BattleAnswerControl> Answers() { return BattleManager::main->Views().answerC; }

  engine::Ref<SwitchObject> switcher_;
  engine::Ref<BattleManager> manager_;
};
