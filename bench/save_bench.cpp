#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "base/paths/data_folder.h"
#include "base/reset/global_reset.h"
#include "bench_timing.h"
#include "core/services/player_data_service.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/save/atomic_file.h"
#include "platform/save/save_file.h"

namespace {

using bench_timing::Clock;
using bench_timing::MillisecondsSince;
using bench_timing::ThreadMilliseconds;

// A data folder of its own holding a record with `played` played questions, read back as the
// game reads it at start.
class SavedRecord {
 public:
  explicit SavedRecord(int played)
      : folder_(std::filesystem::temp_directory_path() / ("lexiquor-save-bench-" + std::to_string(::getpid()))) {
    base::ResetGlobals();
    base::paths::SetDataFolder(folder_);
    PlayerDataService fresh;
    for (int id = 1; id <= played; ++id) fresh.UnlockItemList.emplace_back(id);
    fresh.SavePlayerData();
    platform::save::WaitForPendingWrites();
    platform::save::ReloadFromDisk();
    data.LoadPlayerData();
  }
  SavedRecord(const SavedRecord&) = delete;
  SavedRecord& operator=(const SavedRecord&) = delete;
  ~SavedRecord() {
    base::ResetGlobals();
    std::filesystem::remove_all(folder_);
  }

  // One write+fsync+rename of the bytes a save of the record writes.
  double OneWriteMilliseconds() {
    platform::save::WaitForPendingWrites();
    const std::vector<std::uint8_t> raw = platform::save::LoadRawBytes();
    const std::string bytes(raw.begin(), raw.end());
    const auto start = Clock::now();
    platform::save::WriteFileAtomically(folder_ / "baseline.json", bytes);
    return MillisecondsSince(start);
  }

  // The record read again as the game reads it at start: on the read's own thread.
  void LoadAgain() {
    platform::save::WaitForPendingWrites();
    platform::save::ReloadFromDisk();
    platform::save::ReadInBackground();
    data.LoadPlayerData();
  }

  PlayerDataService data;

 private:
  std::filesystem::path folder_;
};

// Frames of the game's loop until every pending write is on disk; the longest one's time.
double FramesUntilWritten() {
  std::atomic<bool> written = false;
  std::thread waiter([&] {
    platform::save::WaitForPendingWrites();
    written = true;
  });
  double longest = 0;
  while (!written) {
    const double start = ThreadMilliseconds();
    engine::Engine::StepFrame(engine::Engine::kFixedStep);
    longest = std::max(longest, ThreadMilliseconds() - start);
  }
  waiter.join();
  return longest;
}

// A save of the record until it is on disk, against one write+fsync+rename of the same bytes
// done just before it (x_one_write: the ratio of their totals over the run).
void BM_SaveRecordUntilOnDisk(benchmark::State& state) {
  SavedRecord record(static_cast<int>(state.range(0)));
  double saves = 0;
  double writes = 0;
  for (auto _ : state) {
    writes += record.OneWriteMilliseconds();
    const auto start = Clock::now();
    record.data.SavePlayerData();
    platform::save::WaitForPendingWrites();
    const double ms = MillisecondsSince(start);
    saves += ms;
    state.SetIterationTime(ms / 1000);
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["played"] = static_cast<double>(state.range(0));
  state.counters["one_write_ms"] = writes / runs;
  state.counters["x_one_write"] = saves / writes;
}
BENCHMARK(BM_SaveRecordUntilOnDisk)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The first save after the record is read again, with one played question changed, until it is
// on disk, against one write+fsync+rename of the same bytes (x_one_write as above); main_thread_ms:
// the longest processor time the main thread spent in the save call.
void BM_FirstSaveAfterLoadUntilOnDisk(benchmark::State& state) {
  SavedRecord record(static_cast<int>(state.range(0)));
  double saves = 0;
  double writes = 0;
  double mainThread = 0;
  for (auto _ : state) {
    record.LoadAgain();
    auto& played = record.data.UnlockItemList;
    played[played.size() / 2].LastArrivedAt += 1;
    writes += record.OneWriteMilliseconds();
    const auto start = Clock::now();
    const double mainStart = ThreadMilliseconds();
    record.data.SavePlayerData();
    mainThread = std::max(mainThread, ThreadMilliseconds() - mainStart);
    platform::save::WaitForPendingWrites();
    const double ms = MillisecondsSince(start);
    saves += ms;
    state.SetIterationTime(ms / 1000);
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["played"] = static_cast<double>(state.range(0));
  state.counters["one_write_ms"] = writes / runs;
  state.counters["x_one_write"] = saves / writes;
  state.counters["main_thread_ms"] = mainThread;
}
BENCHMARK(BM_FirstSaveAfterLoadUntilOnDisk)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

class Saver : public engine::Component {};

// The longest main-thread time of any frame while the record saves (its processor time): the frame that calls the
// save and the frames after it until the file is on disk, then each frame of the save spread
// over frames, until its callback and its last write. The first save after the record is read
// replaces what was read.
void BM_SaveLongestFrame(benchmark::State& state) {
  SavedRecord record(static_cast<int>(state.range(0)));
  // A list cut when read is played on to its length.
  auto& played = record.data.UnlockItemList;
  for (auto id = static_cast<int>(played.size()) + 1; id <= state.range(0); ++id) played.emplace_back(id);
  double longest = 0;
  for (auto _ : state) {
    double start = ThreadMilliseconds();
    record.data.SavePlayerData();
    engine::Engine::StepFrame(engine::Engine::kFixedStep);
    longest = std::max({longest, ThreadMilliseconds() - start, FramesUntilWritten()});

    auto saver = engine::GameObject::Create("saver")->AddComponent<Saver>();
    bool done = false;
    start = ThreadMilliseconds();
    saver->StartCoroutine(record.data.SavePlayerDataAsync([&] { done = true; }));
    longest = std::max(longest, ThreadMilliseconds() - start);
    while (!done) {
      start = ThreadMilliseconds();
      engine::Engine::StepFrame(engine::Engine::kFixedStep);
      longest = std::max(longest, ThreadMilliseconds() - start);
    }
    engine::Destroy(saver->Owner());
    longest = std::max(longest, FramesUntilWritten());
  }
  state.counters["played"] = static_cast<double>(state.range(0));
  state.counters["longest_frame_ms"] = longest;
  state.counters["budget_ms"] = 0.5;
}
BENCHMARK(BM_SaveLongestFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
