#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/reset/global_reset.h"
#include "engine/engine.h"
#include "platform/rooms/local_room_service.h"
#include "platform/rooms/room_client.h"

namespace {

using Clock = std::chrono::steady_clock;
using platform::rooms::LocalRoomService;
using platform::rooms::RoomClient;
using platform::rooms::RoomServer;
namespace down = platform::rooms::down;
namespace up = platform::rooms::up;

constexpr double kFrameMs = 1000.0 / 60.0;

// One service and `rooms` rooms of two clients each, every client in its room.
struct Rooms {
  explicit Rooms(int rooms) {
    base::ResetGlobals();
    service = std::make_unique<LocalRoomService>();
    for (int i = 0; i < 2 * rooms; ++i) {
      clients.push_back(std::make_unique<RoomClient>(*service));
      clients.back()->Connect("1.0");
    }
    engine::Engine::StepFrames(2);
    for (int i = 0; i < 2 * rooms; ++i) clients[i]->JoinOrCreateRoom("room" + std::to_string(i / 2));
    engine::Engine::StepFrames(2);
  }
  ~Rooms() {
    clients.clear();
    service.reset();
    base::ResetGlobals();
  }

  // One frame in which each client writes one key of its room's table.
  void ExchangeFrame(int frame) {
    for (std::size_t i = 0; i < clients.size(); ++i)
      clients[i]->SetRoomProperties(
          {{i % 2 ? "IsAnswer" : "QuestionNumber",
            i % 2 ? platform::rooms::PropertyValue(frame % 2 == 0) : platform::rooms::PropertyValue(frame)}});
    engine::Engine::Step();
  }

  std::unique_ptr<LocalRoomService> service;
  std::vector<std::unique_ptr<RoomClient>> clients;
};

double MillisecondsPerIdleFrame(int rooms, int frames) {
  Rooms idle(rooms);
  const auto start = Clock::now();
  engine::Engine::StepFrames(frames);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
}

// A frame of 1,000 rooms whose two clients each write a room property: the writes, the
// server's merge and the answers to both members. x_idle compares it with a frame of the same
// rooms without writes, measured in the same run; msgs_per_frame counts the packets the links
// carried, and msgs_per_s those carried per second of the benchmark's real time.
void BM_ThousandRoomsExchangingAWriteEachFrame(benchmark::State& state) {
  const int rooms = static_cast<int>(state.range(0));
  const double idleMs = MillisecondsPerIdleFrame(rooms, 120);
  Rooms busy(rooms);
  int frame = 0;
  const auto carriedBefore = busy.service->PacketsCarried();
  const auto start = Clock::now();
  for (auto _ : state) busy.ExchangeFrame(++frame);
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  const double frameMs = elapsed * 1000.0 / static_cast<double>(state.iterations());
  const double carried = static_cast<double>(busy.service->PacketsCarried() - carriedBefore);
  state.counters["rooms"] = rooms;
  state.counters["idle_ms"] = idleMs;
  state.counters["x_idle"] = frameMs / idleMs;
  state.counters["frame_pct"] = 100.0 * frameMs / kFrameMs;
  state.counters["msgs_per_frame"] = carried / static_cast<double>(state.iterations());
  state.counters["msgs_per_s"] = carried / elapsed;
}
BENCHMARK(BM_ThousandRoomsExchangingAWriteEachFrame)->Arg(1000)->Unit(benchmark::kMillisecond);

double MillisecondsPerExchangeFrame(int rooms, int frames) {
  Rooms busy(rooms);
  const auto start = Clock::now();
  for (int frame = 1; frame <= frames; ++frame) busy.ExchangeFrame(frame);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
}

// The busy frame of ten times as many rooms; x_ten_times: against ten frames of 1,000 rooms
// measured in the same run.
void BM_TenThousandRoomsExchangingAWriteEachFrame(benchmark::State& state) {
  const double thousandMs = MillisecondsPerExchangeFrame(1000, 200);
  Rooms busy(10'000);
  int frame = 0;
  const auto start = Clock::now();
  for (auto _ : state) busy.ExchangeFrame(++frame);
  const double frameMs =
      std::chrono::duration<double, std::milli>(Clock::now() - start).count() / static_cast<double>(state.iterations());
  state.counters["thousand_ms"] = thousandMs;
  state.counters["x_ten_times"] = frameMs / (10 * thousandMs);
}
BENCHMARK(BM_TenThousandRoomsExchangingAWriteEachFrame)->Unit(benchmark::kMillisecond);

// A server with `rooms` rooms of one peer each and `listeners` peers waiting in the lobby. A
// listener takes in what it is sent as a client does: its packets queue on the link, then each
// list is handed on to the game by reference.
struct Lobby {
  Lobby(int rooms, int listeners) {
    server = std::make_unique<RoomServer>(platform::rooms::ServerOptions{.clock = [] { return std::int64_t{0}; }});
    for (int i = 0; i < rooms; ++i) {
      const auto peer = server->Accept({});
      server->Receive(peer, {1, up::Hello{"1.0", 0}});
      server->Receive(peer, {2, up::JoinOrCreateRoom{"room" + std::to_string(i), {}, {}}});
    }
    inboxes.resize(listeners);
    for (int i = 0; i < listeners; ++i) {
      senders.push_back([this, i](platform::rooms::ServerPacket packet) { inboxes[i].push_back(std::move(packet)); });
      const auto peer = server->Accept(senders.back());
      server->Receive(peer, {1, up::Hello{"1.0", 0}});
      server->Receive(peer, {2, up::JoinLobby{}});
    }
    spare = server->Accept({});
    server->Receive(spare, {next++, up::Hello{"1.0", 0}});
    server->Tick();
    TakeIn();
  }

  void TakeIn() {
    for (auto& inbox : inboxes) {
      for (auto& packet : inbox)
        if (auto* list = std::get_if<down::RoomList>(&packet.message)) {
          const std::vector<platform::rooms::RoomInfo>& rooms = list->rooms;
          listed += rooms.size();
          if (keep) last.rooms = rooms;  // a copy of its own, so the server's list stays unshared
        }
      inbox.clear();
    }
  }

  // One frame in which one room changes: a player joins the first room, or leaves it again.
  void ChangeFrame() {
    if (inRoom)
      server->Receive(spare, {next++, up::LeaveRoom{}});
    else
      server->Receive(spare, {next++, up::JoinOrCreateRoom{"room0", {}, {}}});
    inRoom = !inRoom;
    server->Tick();
    TakeIn();
  }

  // The bare relay: a frame of the same server in which nothing changes, and the list last sent
  // handed, already built, to every listener.
  void RelayFrame() {
    server->Tick();
    for (auto& send : senders) send({0, last});
    TakeIn();
  }

  std::unique_ptr<RoomServer> server;
  std::vector<RoomServer::Sender> senders;
  std::vector<std::vector<platform::rooms::ServerPacket>> inboxes;
  RoomServer::PeerId spare = 0;
  std::uint64_t next = 1;
  bool inRoom = false;
  bool keep = false;
  down::RoomList last;
  std::size_t listed = 0;
};

// A frame in which one room of the lobby changes, with 100 clients waiting in it; x_bare_relay:
// against the bare relay of the same server in the same run.
void BM_LobbyFrameWithOneRoomChanging(benchmark::State& state) {
  Lobby lobby(static_cast<int>(state.range(0)), 100);
  constexpr int kRelays = 200;
  lobby.keep = true;
  lobby.ChangeFrame();
  lobby.keep = false;
  const auto relayStart = Clock::now();
  for (int i = 0; i < kRelays; ++i) lobby.RelayFrame();
  const double relayMs = std::chrono::duration<double, std::milli>(Clock::now() - relayStart).count() / kRelays;
  const auto start = Clock::now();
  for (auto _ : state) lobby.ChangeFrame();
  const double frameMs =
      std::chrono::duration<double, std::milli>(Clock::now() - start).count() / static_cast<double>(state.iterations());
  benchmark::DoNotOptimize(lobby.listed);
  state.counters["rooms"] = static_cast<double>(state.range(0));
  state.counters["relay_ms"] = relayMs;
  state.counters["x_bare_relay"] = frameMs / relayMs;
}
BENCHMARK(BM_LobbyFrameWithOneRoomChanging)->Arg(1000)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace
