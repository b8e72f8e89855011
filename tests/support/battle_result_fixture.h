#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "battle/battle_parts_gui.h"
#include "battle/match/battle_manager.h"
#include "battle/result/battle_result_control.h"
#include "engine/ui/canvas.h"
#include "frame/sound/sound_manager.h"
#include "platform/save/save_file.h"
#include "support/battle_net_fixture.h"

// The battle's result view over a match in play against the AI opponent: the local player's
// view and the AI's in the view list, and a question driver that only holds the names and
// pictures the lobby gave it.
class BattleResultFixture : public BattleNetFixture {
 protected:
  static constexpr const char* kMyPicture = "Assets/AddressResorce/Texture/_ankimage9.png";
  static constexpr const char* kEnemyPicture = "Assets/AddressResorce/Texture/_ankimage3.png";
  static constexpr const char* kResult = "Canvas/Result/";

  void SetUp() override {
    BattleNetFixture::SetUp();
    engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    // Kept asleep: the result reads only the fields the lobby filled.
    auto holder = engine::GameObject::Create("BattleManager");
    holder->SetActive(false);
    manager_ = holder->AddComponent<BattleManager>();
    BattleManager::main = manager_;
    manager_->SetMyPlayer(kLocalName, kMyPicture);
    manager_->SetEnemyPlayer("たろう", kEnemyPicture);

    auto canvas = ui::CreateCanvas("Canvas");
    canvas->AddComponent<ui::Image>()->color = ui::Color::Rgb(255, 250, 238);
    BattleViews views;
    battle_scene::BuildResultView(canvas, views);
    manager_->SetViews(views);
  }

  // Plays into the match until the local player's view and the AI's are in the list.
  void EnterPlay() {
    driver_scene_ = StartMatch();
    ASSERT_TRUE(StepUntilPlay(driver_scene_));
    ASSERT_EQ(PhotonService::PlayerList.size(), 2u);
    ASSERT_TRUE(PhotonService::PlayerList[0]->IsLocalPlayer());
  }
  // The local player's right answers and questions gone through, as the match wrote them.
  static void SetMine(int correct, int answered) {
    const auto* local = PhotonPlayerExtension::LocalPlayer();
    PhotonPlayerExtension::SetCustomProperty(local, PhotonPlayerCustomPropertyType::CorrectAnswerCount,
                                             static_cast<std::int32_t>(correct));
    PhotonPlayerExtension::SetCustomProperty(local, PhotonPlayerCustomPropertyType::AnswerCount,
                                             static_cast<std::int32_t>(answered));
    engine::Engine::StepFrames(3);
  }
  // The same of the AI opponent's view.
  static void SetTheirs(int correct, int answered) {
    auto& table = PhotonService::PlayerList[1]->CustomProperties;
    PhotonHashtableExtension::Set(table, PhotonPlayerCustomPropertyType::CorrectAnswerCount,
                                  static_cast<std::int32_t>(correct));
    PhotonHashtableExtension::Set(table, PhotonPlayerCustomPropertyType::AnswerCount,
                                  static_cast<std::int32_t>(answered));
  }
  // Saves the battle record; a negative value leaves its key out.
  static void SaveRecord(int win, int lose, int streak) {
    if (win >= 0) platform::save::SaveInt(PhotonParams::BattlePath + "win", win);
    if (lose >= 0) platform::save::SaveInt(PhotonParams::BattlePath + "lose", lose);
    if (streak >= 0) platform::save::SaveInt(PhotonParams::BattlePath + "continuewin", streak);
  }
  // A value of the saved record; -1 when its key is absent.
  static int Saved(const std::string& suffix) { return platform::save::LoadInt(PhotonParams::BattlePath + suffix, -1); }
  static std::string ResultText(const std::string& path) { return Shown(std::string(kResult) + path); }
  engine::Ref<BattleResultControl> Result() const { return manager_->Views().resultC; }

  engine::Ref<BattleManager> manager_;
  engine::Ref<PhotonScene> driver_scene_;
};
