#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/global_reset.h"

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
  engine::ResetGlobals();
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
  engine::ResetGlobals();
}
BENCHMARK(BM_EngineStepWithIdleRows)->Arg(kBaselineRows)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
