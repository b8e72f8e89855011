/*
 * Runs rooms and lobbies, kept apart by game version, for connected peers. Receive puts a peer's
 * packets in sequence and passes them to Handle, whose overload for the message's kind checks it,
 * changes the state and answers through Send or SendToRoom. Room changes reach a lobby's list
 * through Relist, but members get the new list only at the next Tick, which also drops silent
 * peers. Peers, rooms and lobbies hold plain pointers to one another, so a peer must leave its
 * room and lobby before it is erased. Nothing here locks, so calls must not overlap.
 */
#include "service_logic/rooms/room_server.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace service_logic::rooms {
namespace {

std::int64_t SystemUnixMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The keys of `keys` as `held` has them, null where absent.
PropertyTable Current(const PropertyTable& held, const PropertyTable& keys) {
  PropertyTable current;
  for (const auto& entry : keys) {
    auto found = held.find(entry.first);
    // A missing key is stored as an explicit null, so the result has every key asked for.
    current[entry.first] = found == held.end() ? PropertyValue{} : found->second;
  }
  return current;
}

bool Holds(const PropertyTable& held, const PropertyTable& expected) {
  for (const auto& [key, value] : expected) {
    auto found = held.find(key);
    // An expected null demands that the key be absent. With a:1 held, {a:1, b:null} passes and
    // {b:2} fails. Types count as well: a 32-bit 1 differs from a 64-bit 1.
    if (IsNull(value) ? found != held.end() : (found == held.end() || found->second != value)) return false;
  }
  return true;
}

}  // namespace

RoomServer::RoomServer(ServerOptions options) : options_(std::move(options)) {
  // Now calls the clock without testing it, so one must be set here.
  if (!options_.clock) options_.clock = SystemUnixMilliseconds;
}

std::int64_t RoomServer::Now() const { return options_.clock(); }

// Silence is measured on timeoutClock_ when it is set, while the times put into Welcome and Pong
// come from Now.
std::int64_t RoomServer::TimeoutNow() const { return timeoutClock_ ? timeoutClock_() : Now(); }

RoomServer::PeerId RoomServer::Accept(Sender send, std::string userId) {
  const PeerId id = nextPeer_++;
  Peer& peer = peers_[id];
  peer.id = id;
  peer.send = std::move(send);
  peer.userId = std::move(userId);
  // The peer remembers its index in heard_, so Receive can refresh its time without a search.
  // Taking the size before the push gives the index of the new entry. The time starts at
  // acceptance, so a peer that never sends anything times out too.
  peer.heard = heard_.size();
  heard_.push_back({id, TimeoutNow()});
  return id;
}

void RoomServer::Receive(PeerId id, ClientPacket packet) {
  auto found = peers_.find(id);
  if (found == peers_.end()) return;
  ++received_;
  Peer& peer = found->second;
  // Any packet from a known peer counts as a sign of life, even one that is early or repeated.
  heard_[peer.heard].at = TimeoutNow();
  if (peer.inbox.TakeNext(packet.sequence)) {
    // In order: handled without being held. Only what came early can follow it.
    const bool early = peer.inbox.Waiting() > 0;
    // `early` is read beforehand because handling a Bye or an overlong Hello erases the peer,
    // after which `peer` must not be touched.
    Handle(peer, std::move(packet.message));
    if (!early) return;
  } else {
    peer.inbox.Push(packet.sequence, std::move(packet.message));
  }
  // The peer is looked up again on each round, since the message just handled may have dropped it.
  // The loop ends when the inbox has no next packet to give.
  while ((found = peers_.find(id)) != peers_.end()) {
    auto message = found->second.inbox.Pop();
    if (!message) break;
    Handle(found->second, std::move(*message));
  }
}

void RoomServer::Tick() {
  const std::int64_t now = TimeoutNow();
  std::vector<PeerId> silent;
  // Ids are gathered first because Drop reorders heard_ and would disturb this walk. A silence of
  // exactly the timeout is still allowed.
  for (const Heard& heard : heard_)
    if (now - heard.at > options_.timeoutMilliseconds) silent.push_back(heard.peer);
  std::sort(silent.begin(), silent.end());  // dropped in the order they came
  for (PeerId id : silent) Drop(id, DisconnectCause::ServerTimeout);

  // Taken after the drops, so that rooms changed by them are in the lists sent now. The flag is
  // cleared for each lobby, letting Relist queue it again.
  const auto changed = std::move(changedLobbies_);
  changedLobbies_.clear();
  for (Lobby* lobby : changed) {
    lobby->changed = false;
    for (Peer* member : lobby->members) SendRoomList(*member, *lobby);
  }
}

std::optional<RoomRecord> RoomServer::FindRoom(const std::string& gameVersion, const std::string& name) const {
  auto found = rooms_.find({gameVersion, name});
  if (found == rooms_.end()) return std::nullopt;
  return Record(name, found->second);
}

void RoomServer::Send(PeerId id, ServerMessage message) {
  auto found = peers_.find(id);
  if (found != peers_.end()) Send(found->second, std::move(message));
}

void RoomServer::Send(Peer& peer, ServerMessage message) {
  ++sent_;
  // Sequence numbers are counted per peer, so each client sees its own unbroken run.
  if (peer.send) peer.send(ServerPacket{peer.nextSequence++, std::move(message)});
}

void RoomServer::SendToRoom(const Room& room, ServerMessage message, const Peer* except) {
  // With members A, B and C and B excepted, `last` is C: A gets a copy and C the original. It
  // stays null when nobody is to be told, and nothing is sent.
  const Peer* last = nullptr;  // takes the message itself; the others get copies
  for (const Member& member : room.members)
    if (member.peer != except) last = member.peer;
  for (const Member& member : room.members) {
    if (member.peer == except) continue;
    if (member.peer == last) return Send(*member.peer, std::move(message));
    Send(*member.peer, message);
  }
}

void RoomServer::Handle(Peer& peer, ClientMessage message) {
  // Before its Hello a peer has no game version to pick rooms or a lobby by, so anything but Hello
  // and Bye is ignored without an answer.
  if (!peer.greeted && !std::holds_alternative<up::Hello>(message) && !std::holds_alternative<up::Bye>(message)) return;
  // Handlers get the message by reference and may move parts out of it. One may also erase the
  // peer, so nothing here uses it afterwards.
  std::visit([&](auto& m) { Handle(peer.id, peer, m); }, message);
}

void RoomServer::Handle(PeerId id, Peer& peer, up::Hello& hello) {
  // A repeated Hello is ignored, which keeps gameVersion fixed while lobbies and rooms are looked
  // up by it.
  if (peer.greeted) return;
  if (hello.gameVersion.size() > options_.maxNameBytes) {
    Drop(id, std::nullopt);
    return;
  }
  peer.greeted = true;
  peer.gameVersion = std::move(hello.gameVersion);
  Send(id, down::Welcome{hello.clientTime, Now()});
}

void RoomServer::Handle(PeerId id, Peer&, up::Ping& ping) { Send(id, down::Pong{ping.clientTime, Now()}); }

void RoomServer::Handle(PeerId id, Peer&, up::Bye&) { Drop(id, std::nullopt); }

void RoomServer::Handle(PeerId, Peer& peer, up::JoinLobby&) {
  // A peer is in a lobby or in a room, not in both, and a repeated request must not add it to
  // members twice.
  if (peer.inLobby || peer.room) return;
  peer.inLobby = true;
  Lobby& lobby = lobbies_[peer.gameVersion];
  lobby.members.push_back(&peer);
  Send(peer, down::LobbyJoined{});
  // The newcomer gets the list at once; members already there wait for Tick.
  SendRoomList(peer, lobby);
}

void RoomServer::Handle(PeerId id, Peer& peer, up::JoinOrCreateRoom& join) {
  if (peer.room) return;
  auto fail = [&](JoinError error, std::string message) { Send(id, down::JoinFailed{error, std::move(message)}); };
  if (join.name.empty() || join.name.size() > options_.maxNameBytes)
    return fail(JoinError::InvalidRoomName, "a room name has 1 to " + std::to_string(options_.maxNameBytes) + " bytes");
  // Checked against an empty table, as the player has no properties yet. Up to here and through
  // the refusals below the peer is unchanged, so a failed join leaves it in its lobby.
  if (CheckWrite({}, join.playerProperties)) return fail(JoinError::InvalidProperties, "invalid player properties");

  RoomKey key{peer.gameVersion, join.name};
  auto found = rooms_.find(key);
  const bool created = found == rooms_.end();
  if (created) {
    Room room;
    room.key = key;
    room.order = nextRoomOrder_++;
    room.options = join.options;
    // A negative limit becomes 0, which means no limit: -3 is stored as 0.
    room.options.maxPlayers = std::max(0, room.options.maxPlayers);
    found = rooms_.emplace(key, std::move(room)).first;
  } else if (!found->second.options.isOpen) {
    // Only an existing room can be closed or full for a joiner; whoever creates a room gets in
    // even when its options say closed.
    return fail(JoinError::RoomClosed, "the room is closed");
  } else if (found->second.options.maxPlayers > 0 &&
             static_cast<int>(found->second.members.size()) >= found->second.options.maxPlayers) {
    return fail(JoinError::RoomFull, "the room is full");
  }

  Room& room = found->second;
  if (peer.inLobby) {
    peer.inLobby = false;
    LeaveLobby(lobbies_[peer.gameVersion], peer);
  }
  // Numbers grow and are not reused within a room, so appending keeps members sorted by actor, as
  // FindMember requires.
  const int actor = room.nextActor++;
  PropertyTable properties;
  // Merging into an empty table leaves out the nulls the client sent.
  Merge(properties, join.playerProperties);
  // Written after the client's own properties, so the user id given to Accept replaces whatever
  // the client put under this key.
  if (!peer.userId.empty()) properties[kUserIdKey] = peer.userId;
  room.members.push_back(Member{actor, &peer, properties});
  // 0 means no master yet, so the first to join becomes it.
  if (room.masterActor == 0) room.masterActor = actor;
  peer.room = &room;
  peer.actor = actor;
  Relist(room.key, room.order, &room);

  // The joiner's record already includes the joiner. The others hear only of the new player, whose
  // properties can be moved here because the member holds its own copy.
  Send(peer, down::RoomJoined{created, actor, Record(join.name, room)});
  SendToRoom(room, down::PlayerEntered{PlayerRecord{actor, std::move(properties)}}, &peer);
}

void RoomServer::Handle(PeerId id, Peer& peer, up::LeaveRoom&) { LeaveRoom(id, peer); }

void RoomServer::Handle(PeerId id, Peer& peer, up::SetRoomProperties& write) {
  Room* room = peer.room;
  if (!room) return Refuse(id, 0, {}, std::move(write.changes), RefusalReason::NotInRoom);
  if (write.changes.empty()) return;
  // The form of the write is checked before the expected values, so a write failing both is told
  // the former reason. Both checks come before Merge, so a write is applied whole or not at all.
  if (auto reason = CheckWrite(room->properties, write.changes))
    return Refuse(id, 0, room->properties, std::move(write.changes), *reason);
  if (!Holds(room->properties, write.expected))
    return Refuse(id, 0, room->properties, std::move(write.changes), RefusalReason::ExpectedValuesDiffer);
  Merge(room->properties, write.changes);
  // The writer is not left out: it learns from this message that its write was accepted.
  SendToRoom(*room, down::RoomPropertiesChanged{std::move(write.changes)});
}

void RoomServer::Handle(PeerId id, Peer& peer, up::SetPlayerProperties& write) {
  Room* room = peer.room;
  if (!room) return Refuse(id, write.actorNumber, {}, std::move(write.changes), RefusalReason::NotInRoom);
  Member* target = room->FindMember(write.actorNumber);
  const PropertyTable none;
  // The target may be missing, in which case the refusal shows every attempted key as null.
  const PropertyTable& held = target ? target->properties : none;
  // Players write only their own table, and the user id key is closed even to them when the
  // service set it. Past this test the actor is the peer's own, so `target` is not null below.
  if (write.actorNumber != peer.actor || (!peer.userId.empty() && write.changes.count(kUserIdKey)))
    return Refuse(id, write.actorNumber, held, std::move(write.changes), RefusalReason::NotOwner);
  if (write.changes.empty()) return;
  if (auto reason = CheckWrite(held, write.changes))
    return Refuse(id, write.actorNumber, held, std::move(write.changes), *reason);
  Merge(target->properties, write.changes);
  SendToRoom(*room, down::PlayerPropertiesChanged{peer.actor, std::move(write.changes)});
}

void RoomServer::Handle(PeerId, Peer& peer, up::RemovePlayerProperties& removal) {
  Room* room = peer.room;
  if (!room) return;
  // peer.room and peer.actor are set and cleared together with the membership, so the member is
  // found.
  PropertyTable& held = room->FindMember(peer.actor)->properties;
  PropertyTable changes;
  auto removable = [&](const std::string& key) {
    return held.count(key) && (peer.userId.empty() || key != kUserIdKey);
  };
  if (removal.keys.empty()) {
    // Removals are collected in a table of their own, as erasing from `held` during the walk would
    // break it. Keys not held are left out: with {a, b} held, removing {b, x} announces only b as
    // null.
    for (const auto& entry : held)
      if (removable(entry.first)) changes[entry.first] = PropertyValue{};
  } else {
    for (const auto& key : removal.keys)
      if (removable(key)) changes[key] = PropertyValue{};
  }
  if (changes.empty()) return;
  Merge(held, changes);
  SendToRoom(*room, down::PlayerPropertiesChanged{peer.actor, std::move(changes)});
}

void RoomServer::Handle(PeerId, Peer& peer, up::SetRoomFlags& flags) {
  Room* room = peer.room;
  if (!room) return;
  // Unchanged flags cause neither a message nor a new lobby list.
  if (room->options.isOpen == flags.isOpen && room->options.isVisible == flags.isVisible) return;
  room->options.isOpen = flags.isOpen;
  room->options.isVisible = flags.isVisible;
  Relist(room->key, room->order, room);
  SendToRoom(*room, down::RoomFlagsChanged{flags.isOpen, flags.isVisible});
}

void RoomServer::Handle(PeerId, Peer& peer, up::InstantiateRoomObject& instantiation) {
  Room* room = peer.room;
  // Only the master makes objects; requests from others, like the invalid ones below, are dropped
  // without a reply.
  if (!room || room->masterActor != peer.actor) return;
  const auto& object = instantiation.object;
  if (object.templateAddress.empty() || object.templateAddress.size() > options_.maxTextBytes) return;
  // A view id names one object in the room, so the first to use it keeps it.
  for (const auto& existing : room->objects)
    if (existing.viewId == object.viewId) return;
  room->objects.push_back(object);
  SendToRoom(*room, down::RoomObjectCreated{object}, &peer);
}

void RoomServer::Handle(PeerId, Peer& peer, up::Stream& stream) {
  Room* room = peer.room;
  if (!room || room->masterActor != peer.actor) return;
  if (stream.values.size() > options_.maxStreamValues) return;
  if (!std::all_of(stream.values.begin(), stream.values.end(), [&](const auto& v) { return TextFits(v); })) return;
  // Values are passed on only for an object the room has recorded, and are not stored for later
  // joiners.
  const bool known = std::any_of(room->objects.begin(), room->objects.end(),
                                 [&](const RoomObjectRecord& o) { return o.viewId == stream.viewId; });
  if (!known) return;
  SendToRoom(*room, down::Stream{stream.viewId, std::move(stream.values)}, &peer);
}

void RoomServer::Refuse(PeerId id, int actorNumber, const PropertyTable& held, PropertyTable attempted,
                        RefusalReason reason) {
  // Current reads the keys of `attempted`, so the table is moved into the refusal only afterwards.
  PropertyRefusal refusal{actorNumber, {}, Current(held, attempted), reason};
  refusal.attempted = std::move(attempted);
  Send(id, down::Refused{std::move(refusal)});
}

bool RoomServer::TextFits(const PropertyValue& value) const {
  const auto* text = std::get_if<std::string>(&value);
  return !text || text->size() <= options_.maxTextBytes;
}

std::optional<RefusalReason> RoomServer::CheckWrite(const PropertyTable& held, const PropertyTable& changes) const {
  // Counts what the table would hold after the write. With 3 keys held, adding 2 and removing 1
  // gives 4. Removing an absent key changes nothing.
  std::size_t keys = held.size();
  for (const auto& [key, value] : changes) {
    if (key.empty() || key.size() > options_.maxKeyBytes || !TextFits(value)) return RefusalReason::TooLong;
    auto found = held.find(key);
    if (found == held.end()) {
      if (!IsNull(value)) ++keys;
    } else if (IsNull(value)) {
      --keys;
    } else if (found->second.index() != value.index()) {
      // A held key keeps its type, so a 32-bit number cannot replace a 64-bit one; the key has to
      // be removed in an earlier write first.
      return RefusalReason::WrongType;
    }
  }
  // Tested after the walk, so additions and removals in one write balance whatever their key
  // order.
  if (keys > options_.maxKeys) return RefusalReason::TooManyKeys;
  return std::nullopt;
}

void RoomServer::LeaveRoom(PeerId, Peer& peer) {
  if (!peer.room) return;
  Room& room = *peer.room;
  const int actor = peer.actor;
  peer.room = nullptr;
  peer.actor = 0;
  std::erase_if(room.members, [actor](const Member& member) { return member.actor == actor; });
  if (room.members.empty()) {
    // The key is moved out because erasing destroys the room, while Relist still needs the key to
    // take it off the list.
    const RoomKey key = std::move(room.key);
    const std::uint64_t order = room.order;
    rooms_.erase(key);
    Relist(key, order, nullptr);
    return;
  }
  Relist(room.key, room.order, &room);
  // The leaver is already out of members and is not told. The others hear of the departure before
  // the new master.
  SendToRoom(room, down::PlayerLeft{actor});
  if (room.masterActor == actor) {
    // Members are in order of actor number, so the longest-present one takes over: when 1 leaves
    // {1, 3, 4}, 3 becomes master.
    room.masterActor = room.members.front().actor;
    SendToRoom(room, down::MasterSwitched{room.masterActor});
  }
}

void RoomServer::Drop(PeerId id, std::optional<DisconnectCause> tell) {
  auto found = peers_.find(id);
  if (found == peers_.end()) return;
  Peer& peer = found->second;
  // Room and lobby let go of their pointers to the peer before it is erased.
  LeaveRoom(id, peer);
  if (peer.inLobby) LeaveLobby(lobbies_[peer.gameVersion], peer);
  // Must come before the erase, since Send finds the peer by id. Without a cause the peer is
  // dropped with no message.
  if (tell) Send(id, down::Disconnected{*tell});
  const std::size_t place = peer.heard;
  // The last entry fills the gap, so removal needs no shifting. With 4 entries and place 1
  // dropped, entry 3 moves to 1 and its peer's index follows. If the dropped entry was itself the
  // last, there is no index to correct.
  heard_[place] = heard_.back();
  heard_.pop_back();
  if (place < heard_.size()) peers_.at(heard_[place].peer).heard = place;
  peers_.erase(found);
}

void RoomServer::SendRoomList(Peer& peer, const Lobby& lobby) {
  Send(peer, down::RoomList{ListedRooms(SentRooms(lobby))});
}

void RoomServer::LeaveLobby(Lobby& lobby, const Peer& peer) { std::erase(lobby.members, &peer); }

std::shared_ptr<ListedRooms::Rooms> RoomServer::SentRooms(const Lobby& lobby) const {
  // The result is shared with the messages sent, not copied, and is null for a lobby that has
  // listed nothing yet, which ListedRooms reads as empty.
  if (!lobby.rooms || lobby.rooms->size() <= options_.maxListedRooms) return lobby.rooms;
  return lobby.capped.Shared();
}

void RoomServer::Relist(const RoomKey& key, std::uint64_t order, const Room* room) {
  Lobby& lobby = lobbies_[key.first];
  // The flag puts a lobby into changedLobbies_ once, however many of its rooms change before the
  // next Tick.
  if (!lobby.changed) {
    lobby.changed = true;
    changedLobbies_.push_back(&lobby);
  }
  // `orders` and `rooms` run in parallel, both by order of creation, so a place in one is the
  // place in the other. With orders {3, 7, 9}, room 7 has index 1, and a hidden room 8 made
  // visible enters at 2.
  auto at = std::lower_bound(lobby.orders.begin(), lobby.orders.end(), order);
  const bool wasListed = at != lobby.orders.end() && *at == order;
  const bool listed = room && room->options.isVisible;
  if (!wasListed && !listed) return;
  // A count of 1 means no message holds the list any more, so it can be changed in place. A null
  // list has count 0 and gets a new vector below.
  if (lobby.rooms.use_count() == 1) {
    std::atomic_thread_fence(std::memory_order_acquire);  // pairs with a release on another thread
  } else {
    // the lists already sent stay as they were
    lobby.rooms =
        lobby.rooms ? std::make_shared<ListedRooms::Rooms>(*lobby.rooms) : std::make_shared<ListedRooms::Rooms>();
  }
  auto& rooms = *lobby.rooms;
  // Computed now because inserting into or erasing from `orders` invalidates `at`.
  const auto index = at - lobby.orders.begin();
  if (!listed) {
    lobby.orders.erase(at);
    rooms.erase(rooms.begin() + index);
    // Each change to the list is passed on to `capped`, which SentRooms sends from once the list
    // exceeds maxListedRooms.
    lobby.capped.Update(options_.maxListedRooms, order, nullptr);
    return;
  }
  const int players = static_cast<int>(room->members.size());
  if (wasListed) {
    rooms[index].playerCount = players;
    rooms[index].maxPlayers = room->options.maxPlayers;
    rooms[index].isOpen = room->options.isOpen;
    lobby.capped.Update(options_.maxListedRooms, order, &rooms[index]);
    return;
  }
  lobby.orders.insert(at, order);
  rooms.insert(rooms.begin() + index, RoomInfo{key.second, players, room->options.maxPlayers, room->options.isOpen});
  lobby.capped.Update(options_.maxListedRooms, order, &rooms[index]);
}

// Builds the list afresh from rooms_, without the cap and without the lobby's kept list, then
// sorts by order of creation.
std::vector<RoomInfo> RoomServer::VisibleRooms(const std::string& gameVersion) const {
  std::vector<std::pair<std::uint64_t, RoomInfo>> listed;
  for (const auto& [key, room] : rooms_) {
    if (key.first != gameVersion || !room.options.isVisible) continue;
    listed.push_back({room.order, RoomInfo{key.second, static_cast<int>(room.members.size()), room.options.maxPlayers,
                                           room.options.isOpen}});
  }
  std::sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<RoomInfo> rooms;
  rooms.reserve(listed.size());
  for (auto& entry : listed) rooms.push_back(std::move(entry.second));
  return rooms;
}

const std::string* RoomServer::LobbyOf(PeerId id) const {
  auto found = peers_.find(id);
  // The pointer leads into the peer and is valid only until that peer is dropped.
  return found != peers_.end() && found->second.inLobby ? &found->second.gameVersion : nullptr;
}

RoomServer::Member* RoomServer::Room::FindMember(int actor) {
  // The pointer returned holds only until members next changes.
  auto found = std::lower_bound(members.begin(), members.end(), actor,
                                [](const Member& member, int wanted) { return member.actor < wanted; });
  return found != members.end() && found->actor == actor ? &*found : nullptr;
}

RoomRecord RoomServer::Record(const std::string& name, const Room& room) {
  // Copies everything, so later changes to the room do not reach the record.
  RoomRecord record{name, room.options, room.masterActor, room.properties, {}, room.objects};
  for (const Member& member : room.members) record.players.push_back({member.actor, member.properties});
  return record;
}

}  // namespace service_logic::rooms
