#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "base/reset/global_reset.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBaselineRows = 200;
constexpr int kTickers = 8;

// A row's text: it exists, but has nothing to do each frame.
class RowLabel : public engine::Component {
 public:
  std::string text = "row";
};

// Per-frame work of a row's detail view, hidden until the row is opened.
class RowDetail : public engine::Component {
 protected:
  void Update() override { ++frames; }

 public:
  long frames = 0;
};

class Ticker : public engine::Component {
 protected:
  void Update() override { benchmark::DoNotOptimize(++ticks); }

 public:
  long ticks = 0;
};

// A fresh scene: a long list of `rows` idle rows and a few components that update.
void BuildList(int rows) {
  base::ResetGlobals();
  auto list = engine::GameObject::Create("List");
  for (int i = 0; i < rows; ++i) {
    auto row = engine::GameObject::Create("Row" + std::to_string(i), list);
    row->AddComponent<RowLabel>();
    auto detail = engine::GameObject::Create("Detail", row);
    detail->AddComponent<RowDetail>();
    detail->SetActive(false);
  }
  for (int i = 0; i < kTickers; ++i) engine::GameObject::Create("Ticker")->AddComponent<Ticker>();
  engine::Engine::StepFrames(2);  // past every Start
}

double SecondsPerStep(int rows, int steps) {
  BuildList(rows);
  const auto start = Clock::now();
  for (int i = 0; i < steps; ++i) engine::Engine::Step();
  return std::chrono::duration<double>(Clock::now() - start).count() / steps;
}

// One engine step over a list of idle rows (an active label and a hidden detail view each)
// beside a few updating components; x_200_rows: times the step over 200
// rows measured in the same run.
void BM_EngineStepWithIdleRows(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const double baseline = SecondsPerStep(kBaselineRows, 5000);
  BuildList(rows);
  const auto start = Clock::now();
  for (auto _ : state) engine::Engine::Step();
  const double perStep =
      std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(state.iterations());
  state.counters["rows"] = rows;
  state.counters["x_200_rows"] = perStep / baseline;
  base::ResetGlobals();
}
BENCHMARK(BM_EngineStepWithIdleRows)->Arg(kBaselineRows)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A row that hears its destruction, as list rows that release what they hold do.
class RowHandle : public engine::Component {
 protected:
  void OnDestroy() override { benchmark::DoNotOptimize(++released); }

 public:
  long released = 0;
};

// Seconds of the frame that destroys `count` siblings of one list, built afresh.
double SecondsToDestroySiblings(int count) {
  base::ResetGlobals();
  auto list = engine::GameObject::Create("List");
  std::vector<engine::Ref<engine::GameObject>> rows;
  rows.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    rows.push_back(engine::GameObject::Create("Row" + std::to_string(i), list));
    rows.back()->AddComponent<RowHandle>();
  }
  engine::Engine::Step();
  for (const auto& row : rows) engine::Destroy(row);
  const auto start = Clock::now();
  engine::Engine::Step();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Destroying every sibling of a list in one frame; x_ten_times: times ten frames that
// destroy a tenth as many, measured in the same run (1 when the cost is linear).
void BM_EngineDestroySiblings(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  double seconds = 0;
  double tenth = 0;
  for (auto _ : state) {
    const double once = SecondsToDestroySiblings(count);
    state.SetIterationTime(once);
    seconds += once;
    tenth += SecondsToDestroySiblings(count / 10);
  }
  state.counters["siblings"] = count;
  state.counters["x_ten_times"] = seconds / (10 * tenth);
  base::ResetGlobals();
}
BENCHMARK(BM_EngineDestroySiblings)->Arg(30000)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
