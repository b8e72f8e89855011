// Arbitrary bytes as the packets of a few peers to the room service, in any order, with any
// sequence numbers and any passage of time: the service never breaks its own rules about
// rooms, members, masters and tables, and every lobby member holds the list of its lobby's
// visible rooms.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "service_logic/rooms/room_server.h"

namespace rooms = service_logic::rooms;

namespace {

void Require(bool condition) {
  // A broken rule traps, which the fuzzer sees as a crash of the input at hand.
  if (!condition) __builtin_trap();
}

// Reads the fuzzer's bytes as small choices; zeros once they run out.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
  // n must be above zero. One byte makes the choice, so the result runs from 0 to n - 1 for n up
  // to 256.
  int Below(int n) { return Next() % n; }
  std::string Text() {
    static const char* const kTexts[] = {"", "a", "room", "Room1", "キー", "1.0", "2.0", "k", "k2"};
    // Bytes 0 to 199 pick from the short list, so the same names, keys and versions come up again
    // and peers meet in the same rooms; the others give a run of x's nine times the next byte
    // long.
    if (Next() < 200) return kTexts[Below(std::size(kTexts))];
    return std::string(Next() * 9u, 'x');  // up to 2,295 bytes: past every cap
  }
  rooms::PropertyValue Value() {
    switch (Below(5)) {
      // A null value, which may be sent but which CheckRoom does not accept in what a room keeps.
      case 0: return std::monostate{};
      case 1: return Next() % 2 == 0;
      case 2: return static_cast<std::int32_t>(Next()) - 128;
      // The first byte is the value and the second its shift, 0 to 61, so small, huge and negative
      // numbers all come up: 1 shifted by 61 is 2^61, while 255 shifted by 61 wraps to -2^61.
      case 3: return std::int64_t{Next()} << (Next() % 62);
      default: return Text();
    }
  }
  rooms::PropertyTable Table() {
    rooms::PropertyTable table;
    // The right side of an assignment is evaluated first, so the bytes give each value before its
    // key.
    for (int n = Below(4); n > 0; --n) table[Text()] = Value();
    return table;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// Braced lists are evaluated from left to right, so the same bytes make the same message with any
// compiler.
rooms::ClientMessage MessageFrom(Bytes& in) {
  switch (in.Below(12)) {
    case 0: return rooms::up::Hello{in.Text(), std::int64_t{in.Next()} * 1000};
    case 1: return rooms::up::Ping{in.Next()};
    case 2: return rooms::up::Bye{};
    case 3: return rooms::up::JoinLobby{};
    case 4:
      return rooms::up::JoinOrCreateRoom{in.Text(), {in.Below(4), in.Next() % 2 == 0, in.Next() % 2 == 0}, in.Table()};
    case 5: return rooms::up::SetRoomProperties{in.Table(), in.Table()};
    case 6: return rooms::up::SetPlayerProperties{in.Below(5), in.Table()};
    case 7: return rooms::up::RemovePlayerProperties{{in.Text()}};
    case 8: return rooms::up::SetRoomFlags{in.Next() % 2 == 0, in.Next() % 2 == 0};
    case 9: return rooms::up::InstantiateRoomObject{{in.Below(8), in.Text()}};
    case 10: return rooms::up::LeaveRoom{};
    default: {
      rooms::up::Stream stream{in.Below(8), {}};
      for (int n = in.Below(20); n > 0; --n) stream.values.push_back(in.Value());
      return stream;
    }
  }
}

struct PeerState {
  std::uint64_t nextSequence = 1;
  std::optional<rooms::down::RoomList> list;  // the last one received
  // A copy of the rooms taken on arrival, to compare with the list after each step.
  std::vector<rooms::RoomInfo> listAsSent;
};

// The rules every room the service holds keeps.
void CheckRoom(const rooms::RoomRecord& room) {
  Require(!room.players.empty());
  // A limit of zero or less sets no bound here.
  if (room.options.maxPlayers > 0) Require(room.players.size() <= static_cast<std::size_t>(room.options.maxPlayers));
  bool masterIsMember = false;
  // Starting from 0 and asking for more each time makes the actor numbers positive, unique and
  // ascending: 1, 3, 4 passes, while 1, 3, 3 traps.
  int previous = 0;
  for (const auto& player : room.players) {
    Require(player.actorNumber > previous);
    previous = player.actorNumber;
    masterIsMember = masterIsMember || player.actorNumber == room.masterActor;
    for (const auto& [key, value] : player.properties) Require(!rooms::IsNull(value));
  }
  Require(masterIsMember);
  for (const auto& [key, value] : room.properties) Require(!rooms::IsNull(value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  std::int64_t now = 1'700'000'000'000;
  rooms::ServerOptions options;
  // The server reads the local variable, so its time passes only in case 1 below and does not
  // depend on the real clock.
  options.clock = [&now] { return now; };
  rooms::RoomServer server(options);

  // A map, because each peer's callback keeps a reference to its entry, and adding entries to a
  // map does not move the others.
  std::map<rooms::RoomServer::PeerId, PeerState> peers;
  // Each step takes at least one byte, so a short input ends early; the limit bounds a long one.
  for (int step = 0; step < 400 && !in.Empty(); ++step) {
    switch (in.Below(8)) {
      case 0:
        if (peers.size() < 4) {
          // Peers are not removed, so the last key plus one is the id that Accept must give. The
          // entry exists before the call, so the callback has its place from the start.
          const auto id = peers.empty() ? 1 : peers.rbegin()->first + 1;
          auto& peer = peers[id];
          Require(server.Accept([&peer](rooms::ServerPacket packet) {
            if (auto* list = std::get_if<rooms::down::RoomList>(&packet.message)) {
              peer.list = *list;
              peer.listAsSent = list->rooms;
            }
          }) == id);
        }
        break;
      case 1:
        // Moves the clock on by 0 to 25,500; Tick then acts on the new time before the lists are
        // compared.
        now += std::int64_t{in.Next()} * 100;
        server.Tick();
        for (const auto& [id, peer] : peers)
          if (const std::string* version = server.LobbyOf(id))
            Require(peer.list->rooms == server.VisibleRooms(*version));
        break;
      default: {
        if (peers.empty()) break;
        auto it = peers.begin();
        std::advance(it, in.Below(static_cast<int>(peers.size())));
        // Mostly in order; sometimes a repeat, a gap or a number far ahead.
        std::uint64_t sequence = it->second.nextSequence;
        // With 5 as the next number, these send 4, then 6 to 8, then 5 plus a multiple of 2^40, or
        // else 5 itself. Only the last choice, five times in eight, moves the next number on.
        switch (in.Below(8)) {
          case 0: sequence = sequence > 1 ? sequence - 1 : 1; break;
          case 1: sequence += in.Below(3) + 1; break;
          case 2: sequence += std::uint64_t{in.Next()} << 40; break;
          default: ++it->second.nextSequence; break;
        }
        server.Receive(it->first, {sequence, MessageFrom(in)});
      }
    }
    // a list once sent never changes
    for (const auto& [id, peer] : peers)
      if (peer.list) Require(peer.list->rooms.Get() == peer.listAsSent);
    // Checked after each step, so a broken rule traps at the step that broke it. Names without a
    // room are passed over.
    for (const char* version : {"1.0", "2.0"})
      for (const char* name : {"room", "Room1", "a", "", "キー"})
        if (auto room = server.FindRoom(version, name)) CheckRoom(*room);
  }
  return 0;
}
