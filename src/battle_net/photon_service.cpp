/*
 * Takes the battle from no connection to a joined room and reports how far the match has come.
 * Connect starts a chain that the connector's actions carry on: connected leads to the lobby, a
 * room list to a join, and a join to the CreateAt stamp. GetGameState works from that stamp, the
 * service clock and the local player's FinishedAt. The join attempts are remembered in g_joins,
 * which the list callback, HoldJoins and RetryJoin share and Connect clears.
 */
#include "battle_net/photon_service.h"

#include <algorithm>
#include <memory>
#include <set>

#include "base/log/log.h"
#include "base/reset/global_reset.h"
#include "battle_net/photon_properties.h"
#include "battle_net/player_photon_view.h"
#include "battle_net/question_gate.h"
#include "battle_net/text_information.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "platform/rooms/game_rooms.h"

namespace {

using platform::rooms::RoomInfo;
using Key = PhotonRoomCustomPropertyType;

std::shared_ptr<PhotonConnector> g_instance;

// While held is set, lists start no join; tried is the name last asked for, and refused gathers
// the names to pass over.
struct JoinState {
  bool held = false;
  std::string tried;
  std::set<std::string> refused;
  std::vector<RoomInfo> lastList;
};
JoinState g_joins;

// Does nothing outside the lobby. Refused rooms go before the name is chosen: with 111111 refused
// and 222222 open, the join goes to 222222. The name may also be a new one, which JoinOrCreateRoom
// makes.
void JoinFromList(const std::vector<RoomInfo>& rooms) {
  auto& client = PhotonService::Client();
  if (!client.InLobby()) return;
  std::vector<RoomInfo> open;
  for (const auto& room : rooms)
    if (!g_joins.refused.count(room.name)) open.push_back(room);
  const std::string name = PhotonNetworkExtension::GenerateRoomName(open);
  if (name.empty()) return;
  platform::rooms::RoomOptions options;
  options.maxPlayers = PhotonParams::MaxRoomPlayers;
  g_joins.tried = name;
  client.JoinOrCreateRoom(name, options);
  TextInformation::Add("部屋名:" + name);
}

void InstallDefaultActions(PhotonConnector& connector) {
  connector.OnConnectedToMasterCB.Add([] { PhotonService::Client().JoinLobby(); });
  connector.OnReceivedRoomListUpdateCB.Add([](const std::vector<RoomInfo>& rooms) {
    // Kept even while joins are held, so that RetryJoin starts from the newest list.
    g_joins.lastList = rooms;
    if (!g_joins.held) JoinFromList(rooms);
  });
  connector.OnJoinedRoomCB.Add([] {
    base::log::Info("joined in " + PhotonRoomExtension::CurrentRoomName());
    PhotonService::StampCreateAtIfNeeded();
  });
}

const base::GlobalReset kReset{base::ResetPhase::State, [] {
                                 g_instance.reset();
                                 g_joins = {};
                                 PhotonService::PlayerList.clear();
                                 QuestionGate::CurrentHook = nullptr;
                               }};

}  // namespace

platform::rooms::RoomClient& PhotonService::Client() { return platform::rooms::Client(); }

PhotonConnector& PhotonService::Instance() {
  if (!g_instance) {
    g_instance = std::make_shared<PhotonConnector>();
    // The actions go in before the client learns of the connector, so that its first callback
    // already finds them.
    InstallDefaultActions(*g_instance);
    Client().AddCallbackTarget(g_instance);
  }
  return *g_instance;
}

engine::Routine PhotonService::Connect(std::function<void(bool)> onDone) {
  Instance();
  auto& client = Client();
  if (client.IsConnected()) {
    RequestDisconnect();
    while (client.IsConnected()) co_await engine::NextFrame();
  }
  // A hold or refusals left by an earlier match do not reach this one.
  g_joins = {};
  base::log::Info("オンラインモードです");
  client.Connect(LEXIQUOR_APP_VERSION);
  const double start = engine::Time::Now();
  while (!client.IsConnectedAndReady() && engine::Time::Now() - start < kConnectTimeoutSeconds)
    co_await engine::NextFrame();
  if (client.IsConnectedAndReady()) {
    if (onDone) onDone(true);
    co_return;
  }
  // The attempt may still be under way at the timeout, so it is ended and waited out before
  // offline mode begins.
  RequestDisconnect();
  while (client.IsConnected()) co_await engine::NextFrame();
  client.SetOfflineMode(true);
  PhotonRoomExtension::OfflineCustomProperties.clear();
  base::log::Info("オフラインモードです");
  if (onDone) onDone(false);
}

engine::Routine PhotonService::DisconnectIfNeeded() {
  auto& client = Client();
  if (!client.IsConnected()) co_return;
  RequestDisconnect();
  while (client.IsConnected()) co_await engine::NextFrame();
}

void PhotonService::RequestDisconnect() { Client().Disconnect(); }

std::int64_t PhotonService::NowUnixSeconds() { return Client().ServerUnixSeconds(); }

// Without a room or a stamp the state is Connecting. With a CreateAt of 1000 and a
// MatchingWaitTime of w, it is Matching while the clock is below 1000 + w; from then on the local
// player's FinishedAt decides between Gaming and Finished.
GameState PhotonService::GetGameState() {
  const auto* room = Client().CurrentRoom();
  if (!room) return GameState::Connecting;
  const auto createAt = PhotonRoomExtension::GetCustomProperty<std::int64_t>(room, Key::CreateAt);
  if (createAt < 1) return GameState::Connecting;
  if (NowUnixSeconds() - createAt < PhotonParams::MatchingWaitTime) return GameState::Matching;
  const auto finishedAt = PhotonPlayerExtension::GetCustomProperty<std::int64_t>(
      PhotonPlayerExtension::LocalPlayer(), PhotonPlayerCustomPropertyType::FinishedAt);
  return finishedAt >= 1 ? GameState::Finished : GameState::Gaming;
}

// The limit counts PlayerList, which a view enters in OnRoomObjectInstantiated and leaves in
// OnDestroy. A human's view is bound to the player; the AI opponent has no player, so its values
// go into the view's own table.
void PhotonService::GeneratePlayerPhotonViewIfMasterClient(const platform::rooms::Player* newPlayer) {
  auto& client = Client();
  if (!client.IsMasterClient()) return;
  // A match has two participants at most.
  if (PlayerList.size() >= static_cast<std::size_t>(PhotonParams::MaxRoomPlayers)) return;
  auto root = client.InstantiateRoomObject(kViewTemplate);
  auto view = root ? root->GetComponent<PlayerPhotonView>() : engine::Ref<PlayerPhotonView>();
  if (!view) return;
  if (newPlayer) {
    view->BindPlayer(newPlayer->actorNumber);
    return;
  }
  using P = PhotonPlayerCustomPropertyType;
  auto& table = view->CustomProperties;
  // A new id matches no player in the room, which is how PlayerPhotonView::Tick tells the AI
  // opponent from a human; the answer right is claimed under it too.
  PhotonHashtableExtension::Set(table, P::UserId, engine::Guid::NewGuid());
  const auto gate = QuestionGate::Current();
  const BotEntity* bot = gate ? gate->targetBot : nullptr;
  if (!bot) {
    base::log::Error("AIの対戦相手がいません");
    return;
  }
  PhotonHashtableExtension::Set(table, P::Name, bot->Name);
  PhotonHashtableExtension::Set(table, P::UserRank, static_cast<std::int32_t>(bot->Rank));
}

void PhotonService::StampCreateAtIfNeeded() {
  const auto* room = Client().CurrentRoom();
  if (!room || PhotonRoomExtension::GetCustomProperty<std::int64_t>(room, Key::CreateAt) > 0) return;
  // Only where no stamp is there yet, so two clients that both see none agree on the first.
  const std::string key(Name(Key::CreateAt));
  PhotonRoomExtension::CompareAndSet(room, {{key, NowUnixSeconds()}}, {{key, platform::rooms::PropertyValue{}}});
}

void PhotonService::HoldJoins() {
  g_joins.held = true;
  g_joins.refused.insert(g_joins.tried);
}

// Outside the lobby this joins nothing, but the hold is lifted, so the next list starts a join.
void PhotonService::RetryJoin() {
  g_joins.held = false;
  JoinFromList(g_joins.lastList);
}

std::string PhotonNetworkExtension::GenerateRoomName(const std::vector<RoomInfo>& rooms) {
  base::log::Info("[GenerateRoomName] " + std::to_string(rooms.size()) + " rooms found.");
  TextInformation::Add("roomCount:" + std::to_string(rooms.size()));
  for (const auto& room : rooms) {
    if (room.isOpen && room.playerCount < PhotonParams::MaxRoomPlayers) {
      base::log::Info("[GenerateRoomName] Detected room: " + room.name + ".");
      return room.name;
    }
  }
  std::string name;
  // The digits are joined as text, so a name such as 004217 keeps its leading zeros.
  for (int i = 0; i < 6; ++i) name += static_cast<char>('0' + engine::Random::Range(0, 10));
  base::log::Info("[GenerateRoomName] Created room: " + name + ".");
  return name;
}

// A client in a room or lobby can be connected as well, so the narrower states are tested first;
// an earlier Connected test would hide them.
PhotonConnectState PhotonNetworkExtension::GetConnectState() {
  auto& client = PhotonService::Client();
  if (const auto* room = client.CurrentRoom()) {
    return room->PlayerCount() > 1 ? PhotonConnectState::InRoomAndMatched : PhotonConnectState::InRoomButLonly;
  }
  if (client.InLobby()) return PhotonConnectState::InLobby;
  if (client.OfflineMode()) return PhotonConnectState::Offline;
  if (client.IsConnectedAndReady()) return PhotonConnectState::Connected;
  return PhotonConnectState::NotConnected;
}
