#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/global_reset.h"
#include "platform/rooms/local_room_service.h"
#include "platform/rooms/room_client.h"

namespace {

using Clock = std::chrono::steady_clock;
using platform::rooms::LocalRoomService;
using platform::rooms::RoomClient;

constexpr double kFrameMs = 1000.0 / 60.0;

// One service and `rooms` rooms of two clients each, every client in its room.
struct Rooms {
  explicit Rooms(int rooms) {
    engine::ResetGlobals();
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
    engine::ResetGlobals();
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

}  // namespace
