#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "service_logic/sql/database.h"
#include "service_logic/sql/postgres_database.h"

// The databases a store's tests run on: an SQLite file of the test's own, or a schema of its own
// in the PostgreSQL database of $LEXIQUOR_TEST_POSTGRES (skipped when it is unset), so that tests
// running at once never see one another's rows.
enum class Backing { Sqlite, Postgres };

inline std::string BackingName(const testing::TestParamInfo<Backing>& info) {
  return info.param == Backing::Sqlite ? "SQLite" : "PostgreSQL";
}

class StoreDatabaseTest : public testing::TestWithParam<Backing> {
 protected:
  void SetUp() override {
    static std::atomic<int> made{0};
    const std::string unique = std::to_string(::getpid()) + "_" + std::to_string(made++) + "_" +
                               std::to_string(std::random_device{}() % 1000000);
    if (GetParam() == Backing::Sqlite) {
      file_ = std::filesystem::temp_directory_path() / ("lexiquor-store-test-" + unique) / "backend.sqlite3";
      location_ = file_.string();
      return;
    }
    const char* server = std::getenv("LEXIQUOR_TEST_POSTGRES");
    if (!server || !*server)
      GTEST_SKIP() << "LEXIQUOR_TEST_POSTGRES is not set: no PostgreSQL to run on (scripts/postgres-for-tests sets it)";
    server_ = server;
    schema_ = "store_test_" + unique;
    ASSERT_TRUE(RunOnServer("CREATE SCHEMA " + schema_));
    location_ = WithSearchPath(server_, schema_);
  }
  void TearDown() override {
    if (!schema_.empty()) RunOnServer("DROP SCHEMA " + schema_ + " CASCADE");
    if (!file_.empty()) std::filesystem::remove_all(file_.parent_path());
  }

  // Where the stores of the test open their database.
  const std::string& Location() const { return location_; }

 private:
  // The schema's name is made here, never taken from outside.
  bool RunOnServer(const std::string& statement) const {
    auto db = service_logic::sql::OpenPostgres(server_);
    if (!db.ok) {
      ADD_FAILURE() << db.error.Report();
      return false;
    }
    const bool done = service_logic::sql::RunConstant(*db.value, statement) == service_logic::sql::Step::Done;
    EXPECT_TRUE(done) << db.value->ErrorOf(statement).Report();
    return done;
  }
  static std::string WithSearchPath(const std::string& server, const std::string& schema) {
    if (server.starts_with("postgres://") || server.starts_with("postgresql://"))
      return server + (server.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema;
    return server + " options='-csearch_path=" + schema + "'";
  }

  std::filesystem::path file_;
  std::string server_;
  std::string schema_;
  std::string location_;
};

#define INSTANTIATE_ON_EACH_DATABASE(suite) \
  INSTANTIATE_TEST_SUITE_P(EachDatabase, suite, testing::Values(Backing::Sqlite, Backing::Postgres), BackingName)
