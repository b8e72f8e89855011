/*
 * Runs one client's side of the room protocol. Calls check the state, update the local copy and
 * send a packet; packets from the service enter through Deliver, which puts them in sequence and
 * passes them to the Handle overloads, and these update the copy and then notify the callback
 * targets. Tick runs deferred callbacks, finishes a disconnect, watches the time-out, pings and
 * sends streams. session_ goes up whenever a connection starts or ends, so work that began under
 * an earlier one can see that it is stale, which matters because a callback may call back into the
 * client.
 */
#include "platform/rooms/room_client.h"

#include <algorithm>
#include <cmath>

#include "base/log/log.h"
#include "base/time/wall_clock.h"
#include "engine/assets/templates.h"
#include "engine/engine.h"
#include "platform/rooms/local_link.h"
#include "platform/rooms/network_room_service.h"

namespace platform::rooms {
namespace {

// Gives each actor a block of view ids of its own, so ids made by different actors do not collide
// while an actor makes fewer than a million objects.
constexpr int kViewIdsPerActor = 1'000'000;
// Allows for rounding in sums of seconds: a frame that falls a hair short of a due time still
// counts as on time.
constexpr double kTimeEpsilon = 1e-9;

double Now() { return engine::Time::UnscaledNow(); }

void Refuse(std::string_view call, std::string_view why) {
  base::log::Warning("[Rooms] " + std::string(call) + " refused: " + std::string(why));
}

}  // namespace

std::string_view Name(ClientState state) {
  switch (state) {
    case ClientState::Disconnected: return "Disconnected";
    case ClientState::Connecting: return "Connecting";
    case ClientState::ConnectedToMaster: return "ConnectedToMaster";
    case ClientState::JoiningLobby: return "JoiningLobby";
    case ClientState::InLobby: return "InLobby";
    case ClientState::Joining: return "Joining";
    case ClientState::InRoom: return "InRoom";
    case ClientState::Disconnecting: return "Disconnecting";
  }
  // Reached only by a value outside the enumerators; with no default case a compiler can warn
  // about one left out of the switch.
  return "";
}

void RoomHost::Deliver(RoomClient& client, ServerPacket packet) { client.Deliver(std::move(packet)); }

void RoomHost::Tick(RoomClient& client) { client.Tick(); }

void RoomHost::LinkLost(RoomClient& client, const std::string& why) { client.LinkLost(why); }

RoomClient::RoomClient(LocalRoomService& service, ClientOptions options)
    : RoomClient(service.core_, std::move(options)) {}

RoomClient::RoomClient(NetworkRoomService& service, ClientOptions options)
    : RoomClient(service.Host(), std::move(options)) {}

RoomClient::RoomClient(std::shared_ptr<RoomHost> host, ClientOptions options)
    : options_(std::move(options)), core_(std::move(host)) {
  // The host gets this object's address, so the client must stay where it is until the destructor
  // takes it off again.
  core_->AddClient(this);
}

RoomClient::~RoomClient() {
  // The Bye needs the link, so it goes first. No callback runs from here.
  DropLink(true);
  core_->RemoveClient(this);
}

bool RoomClient::IsConnectedAndReady() const {
  if (offline_) return true;
  return state_ == ClientState::ConnectedToMaster || state_ == ClientState::InLobby || state_ == ClientState::InRoom;
}

// Connection

bool RoomClient::Connect(const std::string& gameVersion) {
  if (state_ != ClientState::Disconnected || offline_) {
    Refuse("Connect", "the client is not disconnected");
    return false;
  }
  core_->EnsurePumping();
  // Callbacks deferred under the previous session no longer match and stay silent.
  ++session_;
  link_ = core_->OpenLink(this, conditions_);
  nextSequence_ = 1;
  // Sequence numbers start again with each link, so packets held from the last one must not mix
  // with the new.
  inbox_ = {};
  gameVersion_ = gameVersion;
  state_ = ClientState::Connecting;
  // The time-out counts from this call, so it also bounds a service that never answers the Hello.
  lastHeardAt_ = lastPingAt_ = Now();
  Send(up::Hello{gameVersion, DeviceNow()});
  return true;
}

// Drops the link at once but leaves the room and the callbacks to Finish, which Tick calls in a
// later frame: after a call in frame 100, OnDisconnected can come in frame 101 at the earliest. It
// also ends offline mode, where there is no link to drop.
void RoomClient::Disconnect() {
  if (state_ == ClientState::Disconnected || state_ == ClientState::Disconnecting) return;
  core_->EnsurePumping();
  offline_ = false;
  DropLink(true);
  ++session_;
  state_ = ClientState::Disconnecting;
  disconnectingSince_ = engine::Time::FrameCount();
}

bool RoomClient::SetOfflineMode(bool offline) {
  if (offline == offline_) return true;
  // Switching off is an ordinary disconnect, so OnDisconnected follows in a later frame.
  if (!offline) {
    Disconnect();
    return true;
  }
  if (state_ != ClientState::Disconnected) {
    Refuse("SetOfflineMode", "the client is connected");
    return false;
  }
  core_->EnsurePumping();
  ++session_;
  offline_ = true;
  state_ = ClientState::ConnectedToMaster;
  // If Disconnect is called before this work runs, the numbers differ and the callback is skipped.
  const auto session = session_;
  Later([this, session] {
    if (session == session_) Notify([](RoomCallbacks& t) { t.OnConnectedToMaster(); });
  });
  return true;
}

// Matchmaking

bool RoomClient::JoinLobby() {
  if (offline_) {
    Refuse("JoinLobby", "offline mode joins no lobby");
    return false;
  }
  if (state_ != ClientState::ConnectedToMaster) {
    Refuse("JoinLobby", "the client is " + std::string(Name(state_)));
    return false;
  }
  state_ = ClientState::JoiningLobby;
  Send(up::JoinLobby{});
  return true;
}

bool RoomClient::JoinOrCreateRoom(const std::string& name, const RoomOptions& options) {
  if (offline_) {
    Refuse("JoinOrCreateRoom", "offline mode joins no room");
    return false;
  }
  if (state_ != ClientState::ConnectedToMaster && state_ != ClientState::InLobby) {
    Refuse("JoinOrCreateRoom", "the client is " + std::string(Name(state_)));
    return false;
  }
  // A failed join returns to this state, and room lists still pass during a join that began in the
  // lobby.
  stateBeforeJoin_ = state_;
  state_ = ClientState::Joining;
  // The request carries the whole local table, so only writes made from here on need sending after
  // the join.
  unsentLocal_.clear();
  Send(up::JoinOrCreateRoom{name, options, localPlayer_.customProperties});
  return true;
}

// Leaves without waiting for an answer: the room is gone when the call returns, and only the
// callbacks are deferred.
bool RoomClient::LeaveRoom() {
  if (!InRoom()) {
    Refuse("LeaveRoom", "the client is " + std::string(Name(state_)));
    return false;
  }
  Send(up::LeaveRoom{});
  state_ = ClientState::ConnectedToMaster;
  ForgetRoom();
  const auto session = session_;
  Later([this, session] {
    if (session != session_) return;
    Notify([](RoomCallbacks& t) { t.OnLeftRoom(); });
    // A target may have disconnected inside OnLeftRoom, so the session is tested again.
    if (session == session_) Notify([](RoomCallbacks& t) { t.OnConnectedToMaster(); });
  });
  return true;
}

// Players and properties

Player* RoomClient::LocalInRoom() {
  if (!room_) return nullptr;
  auto found = room_->players.find(localActor_);
  return found == room_->players.end() ? nullptr : &found->second;
}

// Inside a room the reference points into the room's player map, so it must not be kept past
// leaving the room.
const Player& RoomClient::LocalPlayer() const {
  if (room_)
    if (const Player* local = room_->GetPlayer(localActor_)) return *local;
  return localPlayer_;
}

void RoomClient::SetLocalPlayerProperties(const PropertyTable& changes) {
  if (changes.empty()) return;
  // The room can outlast the InRoom state, as while disconnecting, so both are tested before
  // anything is sent.
  if (Player* local = LocalInRoom(); local && state_ == ClientState::InRoom) {
    Merge(local->customProperties, changes);
    Send(up::SetPlayerProperties{localActor_, changes});
    return;
  }
  // Also into the room's copy while leaving it, which becomes the table kept for the next join.
  if (Player* leaving = LocalInRoom()) Merge(leaving->customProperties, changes);
  Merge(localPlayer_.customProperties, changes);
  // Merge would not do here: it erases a key set to null, and the removal would never reach the
  // service. A key written as 1 and then as null during a join stays in unsentLocal_ as null and
  // is sent that way.
  for (const auto& entry : changes) unsentLocal_[entry.first] = entry.second;
}

// An empty key list means every key. The removals are collected in a table of their own first,
// because Merge erases from the very table being walked.
void RoomClient::RemoveLocalPlayerProperties(const std::vector<std::string>& keys) {
  if (Player* local = LocalInRoom(); local && state_ == ClientState::InRoom) {
    PropertyTable removed;
    for (const auto& entry : local->customProperties)
      if (keys.empty() || std::find(keys.begin(), keys.end(), entry.first) != keys.end())
        removed[entry.first] = PropertyValue{};
    Merge(local->customProperties, removed);
    Send(up::RemovePlayerProperties{keys});
    return;
  }
  PropertyTable removed;
  const Player* leaving = LocalInRoom();
  for (const auto& entry : leaving ? leaving->customProperties : localPlayer_.customProperties)
    if (keys.empty() || std::find(keys.begin(), keys.end(), entry.first) != keys.end())
      removed[entry.first] = PropertyValue{};
  if (Player* copy = LocalInRoom()) Merge(copy->customProperties, removed);
  Merge(localPlayer_.customProperties, removed);
  for (const auto& entry : removed) unsentLocal_[entry.first] = entry.second;
}

bool RoomClient::SetPlayerProperties(int actorNumber, const PropertyTable& changes) {
  // Outside a room localActor_ is 0, so without the second test actor 0 would pass for the local
  // player.
  if (actorNumber == localActor_ && localActor_ != 0) {
    SetLocalPlayerProperties(changes);
    return true;
  }
  if (!InRoom()) return false;
  // Another player's copy is left alone here; it changes when the service reports the write.
  Send(up::SetPlayerProperties{actorNumber, changes});
  return true;
}

bool RoomClient::SetRoomProperties(PropertyTable changes, PropertyTable expected) {
  if (!InRoom()) return false;
  // A write with expected values may be turned down, so the local copy waits for the service's
  // report. A plain write shows at once, and a refusal puts the service's values back.
  if (expected.empty()) Merge(room_->customProperties, changes);
  Send(up::SetRoomProperties{std::move(changes), std::move(expected)});
  return true;
}

bool RoomClient::SetRoomOpen(bool isOpen) {
  if (!InRoom()) return false;
  room_->options.isOpen = isOpen;
  // The packet carries both flags, so the one not being changed is filled in from the local copy.
  Send(up::SetRoomFlags{isOpen, room_->options.isVisible});
  return true;
}

bool RoomClient::SetRoomVisible(bool isVisible) {
  if (!InRoom()) return false;
  room_->options.isVisible = isVisible;
  Send(up::SetRoomFlags{room_->options.isOpen, isVisible});
  return true;
}

// Room objects

engine::Ref<engine::GameObject> RoomClient::InstantiateRoomObject(const std::string& templateAddress) {
  if (!InRoom() || !IsMasterClient()) {
    base::log::Error("[Rooms] only the master client in a room makes room objects: '" + templateAddress + "'");
    return {};
  }
  // Actor 2's third object gets 2 * 1,000,000 + 3 = 2000003. A number is used up even when the
  // template yields no object, in which case nothing is sent.
  const RoomObjectRecord record{localActor_ * kViewIdsPerActor + ++madeObjects_, templateAddress};
  auto root = MakeRoomObject(record, true);
  if (root) Send(up::InstantiateRoomObject{record});
  return root;
}

// Serves objects made here, those listed when joining and those announced later. The view is
// filled in and entered in views_ before the behaviours hear of it, so they find it ready to use.
engine::Ref<engine::GameObject> RoomClient::MakeRoomObject(const RoomObjectRecord& record, bool mine) {
  auto root = assets::Instantiate(record.templateAddress);
  if (!root) return {};
  auto view = root->GetComponent<RoomView>();
  if (!view) view = root->AddComponent<RoomView>();
  view->viewId_ = record.viewId;
  view->templateAddress_ = record.templateAddress;
  view->isMine_ = mine;
  views_[record.viewId] = view;
  for (auto& behaviour : root->GetComponents<RoomBehaviour>())
    if (behaviour) behaviour->OnRoomObjectInstantiated(*view);
  return root;
}

std::vector<engine::Ref<RoomView>> RoomClient::RoomObjects() const {
  std::vector<engine::Ref<RoomView>> alive;
  // A view whose object is gone tests false and is passed over.
  for (const auto& [id, view] : views_)
    if (view) alive.push_back(view);
  return alive;
}

void RoomClient::SendStreams() {
  const double now = Now();
  if (now + kTimeEpsilon < nextStreamAt_) return;
  // A rate of zero or less counts as one per second, which also keeps the division valid.
  const double interval = 1.0 / std::max(1, options_.streamsPerSecond);
  // Steps from the due time, not from now, so late frames do not lower the rate. At 10 per second,
  // due at 5.0 and run at 5.03, the next is due at 5.1. After a stall until 6.0 it is due at 6.0,
  // so the missed sends are not made up in a burst.
  nextStreamAt_ = std::max(nextStreamAt_ + interval, now);
  for (const auto& [id, view] : views_) {
    if (!view || !view->IsMine()) continue;
    auto values = view->Write();
    if (!values.empty()) Send(up::Stream{id, std::move(values)});
  }
}

// Clock

std::int64_t RoomClient::DeviceNow() const {
  if (options_.deviceClock) return options_.deviceClock();
  return (base::WallClock::UtcNow().Ticks() - base::DateTime::kUnixEpochTicks) / base::DateTime::kTicksPerMillisecond;
}

// Takes half the round trip as the reply's travel time. Sent at 1000, answered with 5000 and
// received at 1100, the offset is 5000 + 50 - 1100 = 3950, which puts the server at 5050 now. Each
// reply replaces the last offset.
void RoomClient::SyncClock(std::int64_t sentAt, std::int64_t serverTime) {
  const std::int64_t now = DeviceNow();
  clockOffset_ = serverTime + (now - sentAt) / 2 - now;
}

std::int64_t RoomClient::ServerUnixMilliseconds() const { return DeviceNow() + clockOffset_; }

std::int64_t RoomClient::ServerUnixSeconds() const {
  const std::int64_t ms = ServerUnixMilliseconds();
  // Rounds down for times before the epoch too, where plain division rounds towards zero: -1500 ms
  // gives -2, and -1000 ms gives -1.
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

// Callbacks

void RoomClient::AddCallbackTarget(const std::shared_ptr<RoomCallbacks>& target) {
  // Adding a target twice moves it to the end instead of calling it twice. The list holds weak
  // references, so the caller must keep the target alive.
  RemoveCallbackTarget(target);
  targets_.push_back(target);
}

void RoomClient::RemoveCallbackTarget(const std::shared_ptr<RoomCallbacks>& target) {
  std::erase_if(targets_, [&](const auto& weak) {
    auto held = weak.lock();
    // Targets that no longer exist are cleared out along the way.
    return !held || held == target;
  });
}

template <class F>
void RoomClient::Notify(F&& call) {
  // Works on a copy, since a target may add or remove targets during its call. One removed midway
  // still gets this call; one added does not.
  auto targets = targets_;
  for (auto& weak : targets)
    if (auto target = weak.lock()) call(*target);
}

// Stamps the work with the current frame; Tick runs it only in a later one, never inside the call
// that queued it.
void RoomClient::Later(std::function<void()> work) { later_.push_back({engine::Time::FrameCount(), std::move(work)}); }

// Link controls

void RoomClient::SetLatencyFrames(int frames) {
  // Kept in conditions_ as well as set on the link, so the next Connect opens its link with the
  // same values.
  conditions_.latencyFrames = std::max(0, frames);
  if (link_) link_->SetConditions(conditions_);
}

void RoomClient::SetJitterFrames(int frames) {
  conditions_.jitterFrames = std::max(0, frames);
  if (link_) link_->SetConditions(conditions_);
}

void RoomClient::SetLinkLost(bool lost) {
  conditions_.lost = lost;
  if (link_) link_->SetConditions(conditions_);
}

// The link

void RoomClient::Send(ClientMessage message) {
  if (!link_) return;
  link_->Send(ClientPacket{nextSequence_++, std::move(message)});
}

// Does nothing once the link is gone. Callers pass false when the service has ended the connection
// or can no longer be reached.
void RoomClient::DropLink(bool sayBye) {
  if (!link_) return;
  if (sayBye) Send(up::Bye{});
  link_->Release();
  link_.reset();
}

void RoomClient::LinkLost(const std::string& why) {
  // A loss reported after the client has dropped its link changes nothing.
  if (!link_) return;
  base::log::Warning("[Rooms] the link to the service is lost: " + why);
  DropLink(false);
  ++session_;
  Finish(DisconnectCause::ClientTimeout);
}

void RoomClient::Deliver(ServerPacket packet) {
  // Any packet shows that the service is alive, even one that arrives ahead of its turn.
  lastHeardAt_ = Now();
  const auto session = session_;
  const auto handle = [this](auto& m) { Handle(m); };
  // If 4 arrives while 3 is expected, it is held; when 3 comes it is handled here and the loop
  // below then takes out 4.
  if (inbox_.TakeNext(packet.sequence))
    std::visit(handle, packet.message);  // in order: handled without being held
  else
    inbox_.Push(packet.sequence, std::move(packet.message));
  // A handler or a target it calls can end the connection; what is still held then belongs to the
  // old session and must not be handled.
  while (session == session_) {
    auto message = inbox_.Pop();
    if (!message) break;
    std::visit(handle, *message);
  }
}

void RoomClient::Tick() {
  const std::int64_t frame = engine::Time::FrameCount();
  if (!later_.empty()) {
    std::vector<std::pair<std::int64_t, std::function<void()>>> due;
    std::vector<std::pair<std::int64_t, std::function<void()>>> waiting;
    for (auto& entry : later_) (entry.first < frame ? due : waiting).push_back(std::move(entry));
    // Put back before the due work runs, because that work may call Later and add to later_.
    later_ = std::move(waiting);
    for (auto& entry : due) entry.second();
  }
  if (state_ == ClientState::Disconnecting && disconnectingSince_ && *disconnectingSince_ < frame) {
    Finish(DisconnectCause::DisconnectByClientLogic);
    return;
  }
  if (!link_) return;
  const double now = Now();
  // No Bye is sent, as the service has gone silent.
  if (now - lastHeardAt_ > options_.timeoutSeconds) {
    DropLink(false);
    ++session_;
    Finish(DisconnectCause::ClientTimeout);
    return;
  }
  // Pings wait for the Welcome, which sets the time the first interval counts from.
  if (state_ != ClientState::Connecting && now + kTimeEpsilon >= lastPingAt_ + options_.pingIntervalSeconds) {
    lastPingAt_ = now;
    Send(up::Ping{DeviceNow()});
  }
  if (InRoom()) SendStreams();
}

void RoomClient::LeaveRoomHere() {
  if (!room_) return;
  ForgetRoom();
  Notify([](RoomCallbacks& t) { t.OnLeftRoom(); });
}

// Needs a room, as it reads room_ unchecked. The local table is saved for the next join before the
// room and actor number are cleared.
void RoomClient::ForgetRoom() {
  for (auto& [id, view] : views_)
    if (view) engine::Destroy(view->Owner());
  views_.clear();
  if (const Player* local = room_->GetPlayer(localActor_)) localPlayer_.customProperties = local->customProperties;
  room_.reset();
  localActor_ = 0;
}

// Common end of each connection. Deferred callbacks are dropped, and the state is already
// Disconnected when targets run, so one may call Connect from OnDisconnected. OnLeftRoom comes
// before OnDisconnected.
void RoomClient::Finish(DisconnectCause cause) {
  disconnectingSince_.reset();
  later_.clear();
  const bool wasInRoom = room_.has_value();
  state_ = ClientState::Disconnected;
  if (wasInRoom) LeaveRoomHere();
  Notify([cause](RoomCallbacks& t) { t.OnDisconnected(cause); });
}

// What the service says

void RoomClient::Handle(down::Welcome& message) {
  // Like the other replies tied to a state, a Welcome that comes when none is awaited is ignored.
  if (state_ != ClientState::Connecting) return;
  SyncClock(message.clientTime, message.serverTime);
  state_ = ClientState::ConnectedToMaster;
  lastPingAt_ = Now();
  Notify([](RoomCallbacks& t) { t.OnConnected(); });
  Notify([](RoomCallbacks& t) { t.OnConnectedToMaster(); });
}

void RoomClient::Handle(down::Pong& message) { SyncClock(message.clientTime, message.serverTime); }

void RoomClient::Handle(down::LobbyJoined&) {
  if (state_ != ClientState::JoiningLobby) return;
  state_ = ClientState::InLobby;
  Notify([](RoomCallbacks& t) { t.OnJoinedLobby(); });
}

void RoomClient::Handle(down::RoomList& message) {
  if (state_ != ClientState::InLobby && !(state_ == ClientState::Joining && stateBeforeJoin_ == ClientState::InLobby))
    return;
  Notify([&](RoomCallbacks& t) { t.OnRoomListUpdate(message.rooms); });
}

void RoomClient::Handle(down::RoomJoined& message) {
  if (state_ != ClientState::Joining) return;
  state_ = ClientState::InRoom;
  localActor_ = message.localActor;
  RoomRecord& record = *message.room;
  Room room{record.name, record.options, record.masterActor, {}, std::move(record.properties)};
  for (auto& player : record.players)
    room.players[player.actorNumber] = Player{player.actorNumber, false, std::move(player.properties)};
  // The service's copy of the local table holds what it wrote itself (the user id); what was
  // written since the join was asked goes on top.
  Player& local = room.players[localActor_];
  local = Player{localActor_, true, std::move(local.customProperties)};
  Merge(local.customProperties, unsentLocal_);
  room_ = std::move(room);
  // Entries set to null go along, so keys removed during the join are removed at the service too.
  if (!unsentLocal_.empty()) Send(up::SetPlayerProperties{localActor_, std::move(unsentLocal_)});
  unsentLocal_.clear();
  // Makes the first stream due at once.
  nextStreamAt_ = Now();
  madeObjects_ = 0;

  const auto session = session_;
  if (message.created) Notify([](RoomCallbacks& t) { t.OnCreatedRoom(); });
  Notify([](RoomCallbacks& t) { t.OnJoinedRoom(); });
  for (const auto& object : record.objects) {
    // The callbacks above, or a behaviour of an object just made, may have left the room.
    // LeaveRoom does not change session_, so room_ is tested as well.
    if (session != session_ || !room_) return;
    MakeRoomObject(object, IsMasterClient());
  }
}

void RoomClient::Handle(down::JoinFailed& message) {
  if (state_ != ClientState::Joining) return;
  state_ = stateBeforeJoin_;
  Notify([&](RoomCallbacks& t) { t.OnJoinRoomFailed(static_cast<std::int16_t>(message.error), message.message); });
}

void RoomClient::Handle(down::PlayerEntered& message) {
  if (!room_) return;
  const int actor = message.player.actorNumber;
  room_->players[actor] = Player{actor, false, std::move(message.player.properties)};
  Notify([&](RoomCallbacks& t) {
    // Looked up afresh for each target, since an earlier one may have left the room and taken the
    // player with it.
    if (const Player* player = room_ ? room_->GetPlayer(actor) : nullptr) t.OnPlayerEnteredRoom(*player);
  });
}

void RoomClient::Handle(down::PlayerLeft& message) {
  if (!room_) return;
  auto found = room_->players.find(message.actorNumber);
  if (found == room_->players.end()) return;
  // Taken out before the targets run, so they see the room without this player yet still get its
  // last properties.
  const Player left = std::move(found->second);
  room_->players.erase(found);
  Notify([&](RoomCallbacks& t) { t.OnPlayerLeftRoom(left); });
}

void RoomClient::Handle(down::MasterSwitched& message) {
  if (!room_) return;
  room_->masterClientId = message.actorNumber;
  // Room objects belong to whoever is master, so every view changes hands before the targets hear
  // of it.
  const bool mine = IsMasterClient();
  for (auto& [id, view] : views_)
    if (view) view->isMine_ = mine;
  const int actor = message.actorNumber;
  Notify([&](RoomCallbacks& t) {
    if (const Player* master = room_ ? room_->GetPlayer(actor) : nullptr) t.OnMasterClientSwitched(*master);
  });
}

void RoomClient::Handle(down::RoomPropertiesChanged& message) {
  if (!room_) return;
  Merge(room_->customProperties, message.changes);
  Notify([&](RoomCallbacks& t) { t.OnRoomPropertiesUpdate(message.changes); });
}

void RoomClient::Handle(down::PlayerPropertiesChanged& message) {
  if (!room_) return;
  auto found = room_->players.find(message.actorNumber);
  if (found == room_->players.end()) return;
  Merge(found->second.customProperties, message.changes);
  const int actor = message.actorNumber;
  Notify([&](RoomCallbacks& t) {
    if (const Player* player = room_ ? room_->GetPlayer(actor) : nullptr)
      t.OnPlayerPropertiesUpdate(*player, message.changes);
  });
}

// Updates the copy without notifying the targets.
void RoomClient::Handle(down::RoomFlagsChanged& message) {
  if (!room_) return;
  room_->options.isOpen = message.isOpen;
  room_->options.isVisible = message.isVisible;
}

void RoomClient::Handle(down::Refused& message) {
  const auto& refusal = *message.refusal;
  // Actor number 0 stands for the room's own table. Merging the service's values undoes the write
  // made early in the local copy. For another player there is nothing to undo, as that copy was
  // not touched.
  if (room_ && refusal.actorNumber == 0) {
    Merge(room_->customProperties, refusal.current);
  } else if (Player* local = LocalInRoom(); local && refusal.actorNumber == localActor_) {
    Merge(local->customProperties, refusal.current);
  }
  base::log::Warning("[Rooms] the service refused a property write: " + std::string(Name(refusal.reason)));
  Notify([&](RoomCallbacks& t) { t.OnPropertiesRefused(refusal); });
}

void RoomClient::Handle(down::RoomObjectCreated& message) {
  // An id already present is skipped, so an object made here is not made a second time.
  if (!room_ || views_.count(message.object.viewId)) return;
  MakeRoomObject(message.object, IsMasterClient());
}

void RoomClient::Handle(down::Stream& message) {
  auto found = views_.find(message.viewId);
  // Values for an unknown or destroyed view are dropped, and so are those for a view this client
  // itself drives.
  if (found == views_.end() || !found->second || found->second->IsMine()) return;
  found->second->Read(std::move(message.values));
}

void RoomClient::Handle(down::Disconnected& message) {
  DropLink(false);
  // Raised before Finish so that Deliver's loop stops even if a target connects again from its
  // callback.
  ++session_;
  Finish(message.cause);
}

}  // namespace platform::rooms
