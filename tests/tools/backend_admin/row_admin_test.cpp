/*
 * Checks the tool's row commands, which create, edit, list and delete rows, against what the
 * game's side of the same database then reads. Run drives the tool, while the fixture's Insert,
 * Save and Rows act as the game identity "device-a", so the tests can compare what each side may
 * change.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "support/mobile_backend_fixture.h"
#include "tools/backend_admin/admin_command.h"

using backend_admin::RunAdminCommand;
using platform::mobile_backend::Value;

class RowAdmin : public MobileBackendFixture {
 protected:
  int Run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    args.insert(args.begin(), {"--db", DatabaseFile().string()});
    return RunAdminCommand(args, out_, err_);
  }

  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(RowAdmin, RowSetAuthorsRowsThatTheGameReadsAndRowsListsThem) {
  // "new" in place of an object id creates a row; after it come triples of field name, type and
  // value.
  ASSERT_EQ(Run({"row-set", "UPDATEINFO", "new", "01_DEVICETYPE", "text", "Android", "02_BUILDNUMBER", "double", "1.3",
                 "05_FORCE", "bool", "false"}),
            0)
      << err_.str();
  auto rows = Rows(Query("UPDATEINFO"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].TextOf("01_DEVICETYPE"), "Android");
  EXPECT_EQ(rows[0].NumberOf("02_BUILDNUMBER"), 1.3);
  EXPECT_EQ(rows[0].BoolOf("05_FORCE"), false);
  // A row made by the tool has an empty owner, which the listing prints as "(operator)".
  EXPECT_EQ(rows[0].owner, "");

  // The operator edits any row; a game identity cannot touch the operator's rows.
  const Row player = Insert("PLAYERDATA", {{"02_USERRANK", Value{std::int64_t{97}}}});
  ASSERT_EQ(Run({"row-set", "PLAYERDATA", player.objectId, "02_USERRANK", "int", "-4"}), 0) << err_.str();
  EXPECT_EQ(Rows(Query("PLAYERDATA")).at(0).IntegerOf("02_USERRANK"), -4);
  // Editing through the tool leaves the row with the player who owns it.
  EXPECT_EQ(Rows(Query("PLAYERDATA")).at(0).owner, "device-a");
  Row edit = rows[0];
  edit.Set("02_BUILDNUMBER", Value{9.9});
  EXPECT_EQ(Save(edit).ErrorCode(), "NotOwner");

  ASSERT_EQ(Run({"rows", "PLAYERDATA"}), 0) << err_.str();
  EXPECT_EQ(out_.str(), player.objectId + " owner device-a\n  02_USERRANK int -4\n1 row\n");
  ASSERT_EQ(Run({"rows", "UPDATEINFO"}), 0) << err_.str();
  // The search starts after the object id, which is generated when the row is created.
  EXPECT_NE(out_.str().find(" owner (operator)\n  01_DEVICETYPE text Android\n  02_BUILDNUMBER double 1.3\n"),
            std::string::npos)
      << out_.str();

  ASSERT_EQ(Run({"row-delete", "UPDATEINFO", rows[0].objectId}), 0) << err_.str();
  EXPECT_TRUE(Rows(Query("UPDATEINFO")).empty());
  // The second delete is well formed but finds no row, so the status is 1 and not 2.
  EXPECT_EQ(Run({"row-delete", "UPDATEINFO", rows[0].objectId}), 1);
  EXPECT_NE(err_.str().find("ObjectNotFound"), std::string::npos) << err_.str();
}

TEST_F(RowAdmin, BadValuesAndUsageChangeNothing) {
  // 9223372036854775808 is one past the largest signed 64-bit integer. The last row-set stops
  // after the type, with no value.
  const std::vector<std::vector<std::string>> bad = {
      {"row-set", "C", "new", "f", "int", "1.5"},
      {"row-set", "C", "new", "f", "int", ""},
      {"row-set", "C", "new", "f", "int", "9223372036854775808"},
      {"row-set", "C", "new", "f", "double", "nan"},
      {"row-set", "C", "new", "f", "bool", "yes"},
      {"row-set", "C", "new", "f", "blob", "x"},
      {"row-set", "C", "new", "f", "text"},
      {"rows"},
      {"row-delete", "C"},
  };
  for (const auto& args : bad) {
    SCOPED_TRACE(args.size());
    EXPECT_EQ(Run(args), 2);
    EXPECT_NE(err_.str().find("usage:"), std::string::npos) << err_.str();
  }
  // No row in "C" shows that each bad row-set was refused before anything was written.
  EXPECT_EQ(Count(Query("C")).value, 0);
}

TEST_F(RowAdmin, StoredTextsArePrintedEscaped) {
  // Both the field name and the text need escaping: a raw newline in the name would start a line
  // that reads like part of the listing.
  Insert("C", {{"name\nfake 1 row", Value{std::string("\x1b[2Jtext\\")}}});
  ASSERT_EQ(Run({"rows", "C"}), 0) << err_.str();
  EXPECT_NE(out_.str().find("  name\\x0afake 1 row text \\x1b[2Jtext\\\\\n1 row\n"), std::string::npos) << out_.str();
}
