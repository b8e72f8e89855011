#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle_net/photon_properties.h"
#include "battle_net/photon_scene.h"
#include "battle_net/photon_service.h"
#include "battle_net/player_photon_view.h"
#include "core/master/game_master.h"
#include "core/root/game_manager.h"
#include "core/services/master_data_service.h"
#include "core/services/player_data_service.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/ui/driver.h"
#include "platform/rooms/game_rooms.h"
#include "support/fake_question_driver.h"
#include "support/frame_fixture.h"
#include "support/room_peer.h"

// The game's battle networking with the shipped master data and a stand-in question driver;
// the match driver is made on demand and peers join through the game's room service.
class BattleNetFixture : public FrameFixture {
 protected:
  static constexpr const char* kLocalName = "ゆうき";

  void SetUp() override {
    FrameFixture::SetUp();
    engine::Random::InitState(20240501);
    engine::Guid::UseSeededSource(20240501);
    InstallBattleNetHooks();
    engine::SceneManager::Register("Home", [] {});
    bool loaded = false;
    SVC::MasterData()->LoadMasterDataAsyncIfNeeded([&loaded] { loaded = true; });
    for (int i = 0; i < 60 && !loaded; ++i) engine::Engine::Step();
    ASSERT_TRUE(loaded);
    SVC::PlayerData()->Main->UserName = kLocalName;
    SVC::PlayerData()->Main->Exp = 8;
    driver_.bot = Bot(0, 1);
    QuestionGate::CurrentHook = [this] { return std::optional(driver_.Gate()); };
  }
  void TearDown() override {
    peers_.clear();
    engine::Guid::UseSecureSource();
    FrameFixture::TearDown();
  }

  static BotEntity Bot(int answerRate, float thinkTime, int rank = 93) {
    BotEntity bot;
    bot.Id = 1;
    bot.Rank = rank;
    bot.Name = "たろう";
    bot.ThinkTime = thinkTime;
    bot.AnswerRate = static_cast<float>(answerRate);
    return bot;
  }

  // The match driver of a new scene object, created as the Battle scene's is. The stand-in
  // listens from then on, on the connection the driver uses.
  engine::Ref<PhotonScene> MakeDriver() {
    driver_.Listen();
    auto object = engine::GameObject::Create("PhotonScene");
    auto driver = object->AddComponent<PhotonScene>();
    engine::Engine::Step();
    return driver;
  }
  // A driver that has started matching and is in a room.
  engine::Ref<PhotonScene> StartMatch() {
    auto driver = MakeDriver();
    driver->GameStart();
    EXPECT_TRUE(StepUntil([] { return Client().InRoom(); }));
    return driver;
  }
  RoomPeer& NewPeer(const std::string& name = "さくら", platform::rooms::ClientOptions options = {}) {
    return *peers_.emplace_back(std::make_unique<RoomPeer>(name, std::move(options)));
  }
  // A peer in the game's room.
  RoomPeer& PeerInGamesRoom(const std::string& name = "さくら") {
    auto& peer = NewPeer(name);
    EXPECT_TRUE(peer.Join(Client().CurrentRoom()->name));
    return peer;
  }
  // Steps until the driver has seen play begin (the room's matching window is over).
  bool StepUntilPlay(const engine::Ref<PhotonScene>& driver) {
    return StepUntil([&] { return driver && driver->IsGame; }, 400);
  }

  static platform::rooms::RoomClient& Client() { return PhotonService::Client(); }
  static const GameMaster& Master() { return *SVC::MasterData()->MasterData; }
  template <class T>
  static T Room(PhotonRoomCustomPropertyType key) {
    return PhotonRoomExtension::GetCustomProperty<T>(Client().CurrentRoom(), key);
  }
  static std::string LocalUserId() {
    return PhotonPlayerExtension::GetCustomProperty<std::string>(PhotonPlayerExtension::LocalPlayer(),
                                                                 PhotonPlayerCustomPropertyType::UserId);
  }
  static bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
    return RoomPeer::StepUntil(done, maxFrames);
  }
  static std::string Shown(const std::string& path) { return ui::driver::TextOf(path); }

  FakeQuestionDriver driver_;
  std::vector<std::unique_ptr<RoomPeer>> peers_;
};
