#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle_net/photon_params.h"
#include "battle_net/photon_service.h"
#include "battle_net/player_photon_view.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "platform/rooms/game_rooms.h"
#include "platform/rooms/room_client.h"
#include "support/room_events.h"

// The other side of a match: a second room client on the game's service that speaks the
// battle's properties the way the game does. One process holds one set of the game's globals,
// so the second player is played through this raw client.
class RoomPeer {
 public:
  using PropertyTable = platform::rooms::PropertyTable;
  using PropertyValue = platform::rooms::PropertyValue;

  explicit RoomPeer(std::string name, platform::rooms::ClientOptions options = {})
      : name_(std::move(name)),
        client_(std::make_unique<platform::rooms::RoomClient>(platform::rooms::Service(), std::move(options))),
        userId_(engine::Guid::NewGuid()) {
    events = RoomEvents::On(*client_);
    client_->SetLocalPlayerProperties({{"UserId", userId_}, {"Name", name_}});
  }

  // Connects and joins (or makes) the room `room`, with two players at most.
  bool Join(const std::string& room, int maxFrames = 300) {
    client_->Connect(LEXIQUOR_APP_VERSION);
    if (!StepUntil([&] { return client_->IsConnectedAndReady(); }, maxFrames)) return false;
    platform::rooms::RoomOptions options;
    options.maxPlayers = PhotonParams::MaxRoomPlayers;
    client_->JoinOrCreateRoom(room, options);
    return StepUntil([&] { return client_->InRoom() || !events->joinFailures.empty(); }, maxFrames) &&
           client_->InRoom();
  }
  // Stamps the room's CreateAt `secondsAgo` before the service's time, as its creator does.
  void StampCreateAt(std::int64_t secondsAgo = 0) {
    client_->SetRoomProperties({{"CreateAt", client_->ServerUnixSeconds() - secondsAgo}});
  }
  // The room keys every client writes at its first poll in play.
  void BeginPlay() {
    client_->SetRoomProperties(
        {{"QuestionNumber", 0}, {"IsGameStart", false}, {"IsAnswer", false}, {"IsAnswerUUID", std::string()}},
        {{"QuestionNumber", PropertyValue{}}});
  }
  void Claim() { client_->SetRoomProperties({{"IsAnswer", true}, {"IsAnswerUUID", userId_}}, {{"IsAnswer", false}}); }
  void Release() {
    client_->SetRoomProperties({{"IsAnswer", false}, {"IsAnswerUUID", std::string()}}, {{"IsAnswerUUID", userId_}});
  }
  void RaiseQuestion() {
    const int held = Room<std::int32_t>("QuestionNumber");
    client_->SetRoomProperties({{"QuestionNumber", held + 1}}, {{"QuestionNumber", held}});
  }
  // As the master client: a view room object showing `table` on the other clients.
  void MakeView(const PropertyTable& table) {
    auto root = client_->InstantiateRoomObject(PhotonService::kViewTemplate);
    if (auto view = root ? root->GetComponent<PlayerPhotonView>() : engine::Ref<PlayerPhotonView>())
      view->CustomProperties = table;
  }

  // As the master client, the views of a match of two: this peer's, then the other player's.
  void MakeViews(const std::string& otherUserId, const std::string& otherName) {
    MakeView({{"UserId", userId_}, {"Name", name_}});
    MakeView({{"UserId", otherUserId}, {"Name", otherName}});
  }

  template <class T>
  T Room(const std::string& key) const {
    const auto* room = client_->CurrentRoom();
    if (!room) return T{};
    return platform::rooms::TryGet<T>(room->customProperties, key).value_or(T{});
  }

  platform::rooms::RoomClient& Client() { return *client_; }
  const std::string& UserId() const { return userId_; }
  const std::string& Name() const { return name_; }
  std::shared_ptr<RoomEvents> events;

  static bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames && !done(); ++i) engine::Engine::Step();
    return done();
  }

 private:
  std::string name_;
  std::unique_ptr<platform::rooms::RoomClient> client_;
  std::string userId_;
};
