#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "service_logic/backend/sqlite_statement.h"
#include "service_logic/mobile_backend/mobile_store.h"

namespace {

using service_logic::backend::SqliteStatement;
using service_logic::mobile_backend::MobileStore;
using service_logic::mobile_backend::Query;
using service_logic::mobile_backend::Value;

constexpr int kRows = 100'000;
constexpr double kFrameMilliseconds = 1000.0 / 60.0;

std::string UuidOf(int i) { return "uuid-" + std::to_string(i); }

std::filesystem::path DatabaseFile(int rows) {
  return std::filesystem::temp_directory_path() /
         ("lexiquor-bench-mobile-" + std::to_string(::getpid()) + "-" + std::to_string(rows) + ".sqlite3");
}

std::vector<int>& MadeSizes() {
  static std::vector<int> sizes;
  return sizes;
}

void RemoveDatabases() {
  for (int rows : MadeSizes())
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(DatabaseFile(rows).string() + suffix);
}

// A database of `rows` rows of "P", each with a text "uuid" and an integer "rank" (every rank
// once), made once per run and size in one transaction (the store itself writes one row per
// transaction).
const std::filesystem::path& DatabaseOf(int rows) {
  static std::map<int, std::filesystem::path> made;
  if (auto found = made.find(rows); found != made.end()) return found->second;
  const auto path = DatabaseFile(rows);
  if (MadeSizes().empty()) std::atexit(RemoveDatabases);
  MadeSizes().push_back(rows);
  {
    MobileStore store;
    store.Open(path, true);
  }
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  service_logic::backend::RunConstant(db, "BEGIN");
  SqliteStatement row(db, "INSERT INTO object_rows (id, class, object_id, owner) VALUES (?1, 'P', ?2, 'bench')");
  SqliteStatement uuid(db, "INSERT INTO object_fields VALUES (?1, 'P', 'uuid', 2, 0, ?2)");
  SqliteStatement rank(db, "INSERT INTO object_fields VALUES (?1, 'P', 'rank', 1, 1, ?2)");
  for (int i = 1; i <= rows; ++i) {
    row.Reset();
    row.Bind(1, std::int64_t{i}).Bind(2, "id" + std::to_string(i));
    row.Step();
    uuid.Reset();
    uuid.Bind(1, std::int64_t{i}).Bind(2, UuidOf(i));
    uuid.Step();
    rank.Reset();
    rank.Bind(1, std::int64_t{i}).Bind(2, (std::int64_t{i} * 7919) % rows);
    rank.Step();
  }
  service_logic::backend::RunConstant(db, "COMMIT");
  sqlite3_close(db);
  return made.emplace(rows, path).first->second;
}

const std::filesystem::path& HundredThousandRows() { return DatabaseOf(kRows); }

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

// Milliseconds of one run of `sql` on `file`, prepared each time as the store prepares its own,
// stepped to its end.
double BareMilliseconds(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  constexpr int kRuns = 20;
  const auto start = std::chrono::steady_clock::now();
  for (int run = 0; run < kRuns; ++run) {
    SqliteStatement select(db, sql.c_str());
    while (select.Step() == SQLITE_ROW) benchmark::DoNotOptimize(select.Int(0));
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kRuns;
  sqlite3_close(db);
  return ms;
}

// An ordered query of the ranking's kind and the bare SQLite query of the same rows: the order
// field's index walked from `where` in `order`, `skip` and `limit` applied, the rows and their
// fields joined on. The bare query knows every row has the field and that no owner matters.
struct Ordered {
  Query query;
  std::string where;
  std::string order;
  int skip;
};

Ordered OrderedCase(int which, int rows) {
  const auto half = std::int64_t{rows / 2};
  switch (which) {
    case 0: return {Query("P").OrderByDescending("rank").Limit(100), "", "kind DESC, value DESC, row", 0};
    case 1:
      return {Query("P").OrderByDescending("rank").Skip(rows / 2 - 50).Limit(100), "", "kind DESC, value DESC, row",
              rows / 2 - 50};
    case 2:
      return {Query("P").WhereGreaterThan("rank", Value{half}).OrderByAscending("rank").Limit(100),
              " AND kind = 1 AND value > " + std::to_string(half), "kind, value, row", 0};
    case 3:
      return {Query("P").WhereGreaterThan("rank", Value{half}).OrderByDescending("rank").Limit(100),
              " AND kind = 1 AND value > " + std::to_string(half), "kind DESC, value DESC, row", 0};
    default: return {Query("P").OrderByAscending("rank").Limit(100), "", "kind, value, row", 0};
  }
}

std::string BareSql(const Ordered& ordered) {
  return "SELECT t.row, r.object_id, r.owner, f.name, f.type, f.value FROM (SELECT row FROM object_fields"
         " WHERE class = 'P' AND name = 'rank'" +
         ordered.where + " ORDER BY " + ordered.order + " LIMIT 100 OFFSET " + std::to_string(ordered.skip) +
         ") t JOIN object_rows r ON r.id = t.row JOIN object_fields f ON f.row = t.row";
}

// Ordered finds among 100k and 1M rows: the top hundred, the hundred around the middle, the
// hundred above a rank going up and going down, and the lowest hundred; x_bare_sqlite: times
// the bare SQLite query of the same rows in the same run.
void BM_MobileFindOrdered(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const Ordered ordered = OrderedCase(static_cast<int>(state.range(1)), rows);
  const auto& file = DatabaseOf(rows);
  MobileStore store;
  store.Open(file, false);
  const double found = MeanMilliseconds(state, [&] {
    auto answer = store.Find(ordered.query, "reader");
    if (!answer.ok || answer.value.size() != 100) state.SkipWithError("not the hundred rows");
    benchmark::DoNotOptimize(answer);
  });
  const double bare = BareMilliseconds(file, BareSql(ordered));
  state.counters["rows"] = rows;
  state.counters["bare_ms"] = bare;
  state.counters["x_bare_sqlite"] = found / bare;
}
BENCHMARK(BM_MobileFindOrdered)
    ->ArgNames({"rows", "query"})
    ->ArgsProduct({{kRows, 10 * kRows}, {0, 1, 2, 3, 4}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
