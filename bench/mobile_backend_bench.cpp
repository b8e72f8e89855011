#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/backend/sqlite_statement.h"
#include "platform/mobile_backend/mobile_store.h"

namespace {

using platform::backend::SqliteStatement;
using platform::mobile_backend::MobileStore;
using platform::mobile_backend::Query;
using platform::mobile_backend::Value;

constexpr int kRows = 100'000;
constexpr double kFrameMilliseconds = 1000.0 / 60.0;

std::string UuidOf(int i) { return "uuid-" + std::to_string(i); }

std::filesystem::path DatabaseFile() {
  return std::filesystem::temp_directory_path() / ("lexiquor-bench-mobile-" + std::to_string(::getpid()) + ".sqlite3");
}

void RemoveDatabase() {
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(DatabaseFile().string() + suffix);
}

// A database of kRows rows of "P", each with a text "uuid" and an integer "rank", made once
// per run in one transaction (the store itself writes one row per transaction).
const std::filesystem::path& HundredThousandRows() {
  static const std::filesystem::path file = [] {
    const auto path = DatabaseFile();
    RemoveDatabase();
    std::atexit(RemoveDatabase);
    {
      MobileStore store;
      store.Open(path, true);
    }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    platform::backend::RunConstant(db, "BEGIN");
    for (int i = 1; i <= kRows; ++i) {
      SqliteStatement row(db, "INSERT INTO object_rows (id, class, object_id, owner) VALUES (?1, 'P', ?2, 'bench')");
      row.Bind(1, std::int64_t{i}).Bind(2, "id" + std::to_string(i));
      row.Step();
      SqliteStatement uuid(db, "INSERT INTO object_fields VALUES (?1, 'P', 'uuid', 2, 0, ?2)");
      uuid.Bind(1, std::int64_t{i}).Bind(2, UuidOf(i));
      uuid.Step();
      SqliteStatement rank(db, "INSERT INTO object_fields VALUES (?1, 'P', 'rank', 1, 1, ?2)");
      rank.Bind(1, std::int64_t{i}).Bind(2, std::int64_t{(i * 7919) % kRows});
      rank.Step();
    }
    platform::backend::RunConstant(db, "COMMIT");
    sqlite3_close(db);
    return path;
  }();
  return file;
}

// Milliseconds of one run of `sql` through every row, the field index left unused: the
// baseline of a store without it.
double FullScanMilliseconds(const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(HundredThousandRows().c_str(), &db);
  constexpr int kRuns = 5;
  const auto start = std::chrono::steady_clock::now();
  for (int run = 0; run < kRuns; ++run) {
    SqliteStatement scan(db, sql);
    while (scan.Step() == SQLITE_ROW) {
    }
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kRuns;
  sqlite3_close(db);
  return ms;
}

void Report(benchmark::State& state, double indexedMs, double scanMs) {
  state.counters["scan_ms"] = scanMs;
  state.counters["x_faster"] = scanMs / indexedMs;
  state.counters["frame_pct"] = 100.0 * indexedMs / kFrameMilliseconds;
}

template <class Run>
double MeanMilliseconds(benchmark::State& state, Run run) {
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    run();
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  return total / static_cast<double>(state.iterations());
}

// The backup's lookup: the one row whose text field equals the device's identity.
void BM_MobileFindEqualAmong100kRows(benchmark::State& state) {
  MobileStore store;
  store.Open(HundredThousandRows(), false);
  int i = 0;
  const double indexed = MeanMilliseconds(state, [&] {
    i = i % kRows + 1;
    auto rows = store.Find(Query("P").WhereEqualTo("uuid", Value{UuidOf(i)}), "reader");
    if (!rows.ok || rows.value.size() != 1) state.SkipWithError("the row was not found");
    benchmark::DoNotOptimize(rows);
  });
  Report(state, indexed,
         FullScanMilliseconds("SELECT row FROM object_fields NOT INDEXED"
                              " WHERE class = 'P' AND name = 'uuid' AND kind = 2 AND value = 'uuid-777'"));
}
BENCHMARK(BM_MobileFindEqualAmong100kRows)->Unit(benchmark::kMicrosecond);

// The hundred rows above a rank, with their fields.
void BM_MobileFindGreaterThanAmong100kRows(benchmark::State& state) {
  MobileStore store;
  store.Open(HundredThousandRows(), false);
  const double indexed = MeanMilliseconds(state, [&] {
    auto rows = store.Find(Query("P").WhereGreaterThan("rank", Value{std::int64_t{kRows - 101}}), "reader");
    if (!rows.ok || rows.value.size() != 100) state.SkipWithError("not the hundred rows");
    benchmark::DoNotOptimize(rows);
  });
  Report(state, indexed,
         FullScanMilliseconds("SELECT row FROM object_fields NOT INDEXED"
                              " WHERE class = 'P' AND name = 'rank' AND kind = 1 AND value > 99899"));
}
BENCHMARK(BM_MobileFindGreaterThanAmong100kRows)->Unit(benchmark::kMicrosecond);

// The ranking's estimate: how many of the rows score higher, here half of them.
void BM_MobileCountGreaterThanAmong100kRows(benchmark::State& state) {
  MobileStore store;
  store.Open(HundredThousandRows(), false);
  const double indexed = MeanMilliseconds(state, [&] {
    auto count = store.Count(Query("P").WhereGreaterThan("rank", Value{std::int64_t{kRows / 2 - 1}}), "reader");
    if (!count.ok || count.value != kRows / 2) state.SkipWithError("not half of the rows");
    benchmark::DoNotOptimize(count);
  });
  Report(state, indexed,
         FullScanMilliseconds("SELECT COUNT(*) FROM object_fields NOT INDEXED"
                              " WHERE class = 'P' AND name = 'rank' AND kind = 1 AND value > 49999"));
}
BENCHMARK(BM_MobileCountGreaterThanAmong100kRows)->Unit(benchmark::kMicrosecond);

}  // namespace
