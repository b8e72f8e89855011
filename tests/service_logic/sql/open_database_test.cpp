#include "service_logic/sql/open_database.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

using service_logic::sql::IsPostgresLocation;
using service_logic::sql::OpenDatabase;

TEST(OpenDatabase, ConnectionStringsAreToldFromFilePaths) {
  for (const char* server :
       {"postgresql://user@host/db", "postgres://host", "host=db.internal dbname=lexiquor", "dbname=x"})
    EXPECT_TRUE(IsPostgresLocation(server)) << server;
  for (const char* file : {"backend.sqlite3", "/var/lib/lexiquor/backend.sqlite3", "data/a=b.sqlite3", "", "=x",
                           "postgresql.sqlite3", "Host=x"})
    EXPECT_FALSE(IsPostgresLocation(file)) << file;
}

// Nothing listens on port 1 of the loopback: the failure is reported without the password.
TEST(OpenDatabase, AFailedConnectionNamesNoPassword) {
  const auto opened = OpenDatabase("postgresql://lexiquor:s3cret-word@127.0.0.1:1/lexiquor?connect_timeout=2");
  ASSERT_FALSE(opened.ok);
  EXPECT_EQ(opened.error.code, "DatabaseError");
  EXPECT_EQ(opened.error.Report().find("s3cret-word"), std::string::npos) << opened.error.Report();
}

TEST(OpenDatabase, AFileLocationOpensSqlite) {
  const auto folder = std::filesystem::temp_directory_path() / ("lexiquor-open-test-" + std::to_string(::getpid()));
  const auto opened = OpenDatabase((folder / "new" / "store.sqlite3").string());
  ASSERT_TRUE(opened.ok) << opened.error.Report();
  EXPECT_EQ(opened.value->Kind(), service_logic::sql::Dialect::Sqlite);
  EXPECT_TRUE(std::filesystem::exists(folder / "new" / "store.sqlite3"));
  std::filesystem::remove_all(folder);
}
