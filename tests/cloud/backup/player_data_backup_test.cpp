/*
 * Checks the copy of the player's record that the game keeps in a mobile back-end. A test fills
 * Record, runs a backup component, flushes the client so that the answers arrive, and then reads
 * the rows straight from the database file. The backup first queries for a row of this identity,
 * then inserts one, overwrites it or leaves it alone. The written rank is 100 minus Exp, so a
 * lower rank is the better one. Separate data folders on the same file stand for several devices.
 */
#include "cloud/backup/player_data_backup.h"

#include <gtest/gtest.h>

#include "base/log/log.h"
#include "core/root/game_manager.h"
#include "core/services/player_data_service.h"
#include "platform/mobile_backend/mobile_backend.h"
#include "platform/save/save_file.h"
#include "service_logic/mobile_backend/mobile_store.h"
#include "support/game_fixture.h"

using platform::mobile_backend::MobileBackend;
using platform::mobile_backend::MobileStore;
using platform::mobile_backend::Query;
using platform::mobile_backend::Row;
using platform::mobile_backend::Value;

namespace {

constexpr const char* kIdentity = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";

}  // namespace

// Game instances, each with a data folder of its own, on one mobile back-end file.
class PlayerDataBackupTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    StartInstance("a");
  }

  // A fresh run of the game on the data folder `name` and the shared back-end file.
  void StartInstance(const std::string& name) {
    // The restart comes first, then the folder, and the identity last, so that it is saved in this
    // instance's own folder. Each instance gets the same identity, which makes them compete for
    // one row.
    Restart();
    base::paths::SetDataFolder(scratch_.path() / name);
    platform::backend::SetDatabasePath(BackendFile());
    platform::save::SaveString("ORIGINAL_UUID", kIdentity);
  }
  std::filesystem::path BackendFile() const { return scratch_.path() / "shared-backend.sqlite3"; }
  // An empty back-end, as on a server that has never seen this device.
  void EmptyBackend() const {
    // The client must let go of the file before it is removed. The -wal and -shm files go too,
    // because SQLite keeps recent writes beside the database and a leftover log does not belong to
    // a new one.
    platform::mobile_backend::CloseClient();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(BackendFile().string() + suffix);
  }

  static PlayerDataEntity& Record() { return *SVC::PlayerData()->Main; }

  // Backs up with a component of a fresh object and lets every answer arrive.
  static engine::Ref<PlayerDataBackup> BackUp() {
    // A component whose query was answered does not back up again, so each call needs a new one.
    auto backup = AddPlayerDataBackup(*engine::GameObject::Create("Backup"));
    backup->SendBackUpData();
    EXPECT_TRUE(platform::mobile_backend::Client().Flush());
    return backup;
  }

  std::vector<Row> StoredRows() const {
    MobileStore store;
    // Open returns an error, so false means success.
    EXPECT_FALSE(store.Open(BackendFile(), true));
    return store.Find(Query("PLAYERDATA"), {}, true).value;
  }
  // A row stored under this device's identity by `writer`.
  Row StoreRowAs(const std::string& writer, Value rank, int paper = 0) const {
    // A second client with an identity of its own makes the row's owner differ from the id in
    // 01_USERUUID when the writer is someone else.
    MobileBackend other(BackendFile());
    other.SetIdentity(writer);
    Row row("PLAYERDATA");
    row.Set("01_USERUUID", Value{std::string(kIdentity)});
    row.Set("02_USERRANK", rank);
    row.Set("03_PAPER", Value{std::int64_t{paper}});
    Row saved;
    other.Save(row, [&](const Row& r) { saved = r; }, {});
    // The callback writes to a local variable by reference, so the answer has to arrive before
    // this function returns.
    EXPECT_TRUE(other.Flush());
    return saved;
  }
};

TEST_F(PlayerDataBackupTest, TheFirstBackupInsertsOneRowOfNineFieldsOwnedByTheIdentity) {
  // Exp 3 gives the rank 97 expected below, and Coin is stored as 03_PAPER.
  Record().Exp = 3;
  Record().Coin = 12;
  Record().Diamond = 40;
  Record().IsAllUnlock = true;
  Record().UserName = "たろう";
  BackUp();

  auto rows = StoredRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].owner, kIdentity);
  // The whole map is compared, types included, so an extra field or a number stored as text fails
  // too.
  EXPECT_EQ(rows[0].fields, (std::map<std::string, Value>{
                                {"01_USERUUID", Value{std::string(kIdentity)}},
                                {"02_USERRANK", Value{std::int64_t{97}}},
                                {"03_PAPER", Value{std::int64_t{12}}},
                                {"04_DIAMOND", Value{std::int64_t{40}}},
                                {"05_UNLOCKSTAGE", Value{std::string()}},
                                {"06_DEVICETYPE", Value{std::string("Android")}},
                                {"07_ISADBLOCK", Value{false}},
                                {"08_ISUNLOCK", Value{true}},
                                {"09_USERNAME", Value{std::string("たろう")}},
                            }));
}

TEST_F(PlayerDataBackupTest, TheLogShowsTheValuesWithTheIdentityMasked) {
  SVC::PlayerData()->UnlockItemList = {PlayerUnlockItemEntity(1), PlayerUnlockItemEntity(2), PlayerUnlockItemEntity(3)};
  base::log::Clear();
  BackUp();
  EXPECT_EQ(StoredRows().at(0).TextOf("05_UNLOCKSTAGE"), "1,2,3,");
  std::vector<std::string> lines;
  for (const auto& entry : base::log::Entries()) {
    // Neither the full identity nor a piece from its middle may appear; the expected line keeps
    // the first eight characters and an ellipsis.
    EXPECT_EQ(entry.text.find(kIdentity), std::string::npos) << entry.text;
    EXPECT_EQ(entry.text.find("4b5a-6978"), std::string::npos) << entry.text;
    lines.push_back(entry.text);
  }
  for (const char* line :
       {"USERUUID0f1e2d3c…", "USERRANK100", "UNLOCKSTAGE1,2,3,", "ISADBLOCKFalse", "DEVICETYPEAndroid"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

// Two devices with one identity (as after a transfer) take turns; the row keeps the better rank.
TEST_F(PlayerDataBackupTest, AcrossTwoInstancesTheRowIsOverwrittenUnlessItHoldsABetterRank) {
  // Exp 1 then 3 means rank 99 then 97, which is better and overwrites. Exp 3 then 0 means 97 then
  // 100, so the stored row stays. Equal ranks overwrite, which lets other fields such as the coins
  // be updated.
  const struct {
    int firstExp;
    int secondExp;
    bool overwritten;
  } cases[] = {{1, 3, true}, {3, 0, false}, {2, 2, true}};
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firstExp * 10 + c.secondExp);
    EmptyBackend();
    StartInstance("first" + std::to_string(run));
    Record().Exp = c.firstExp;
    Record().Coin = 1;
    BackUp();
    // The number rises only here, so both folders of a case share it, as in first0 and second0,
    // and no case reuses an earlier folder.
    StartInstance("second" + std::to_string(run++));
    Record().Exp = c.secondExp;
    // The coins tell which instance wrote the row, which the rank cannot do when both are equal.
    Record().Coin = 2;
    base::log::Clear();
    BackUp();

    auto rows = StoredRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].IntegerOf("02_USERRANK"), 100 - (c.overwritten ? c.secondExp : c.firstExp));
    EXPECT_EQ(rows[0].IntegerOf("03_PAPER"), c.overwritten ? 2 : 1);
    // The log was cleared before the second backup, so this line shows that it read the rank
    // stored by the first.
    EXPECT_TRUE(std::any_of(base::log::Entries().begin(), base::log::Entries().end(),
                            [&](const auto& e) { return e.text == "ランク" + std::to_string(100 - c.firstExp); }));
  }
}

TEST_F(PlayerDataBackupTest, AStoredRankThatIsMissingOrNotAWholeNumberIsOverwritten) {
  // Converted to a number, each of these would be 1, a better rank than the new 100, and would
  // block the backup. Being overwritten proves that a value of another type is not taken as a
  // rank.
  const Value stored[] = {Value{std::string("1")}, Value{1.0}, Value{true}};
  for (const Value& rank : stored) {
    SCOPED_TRACE(platform::mobile_backend::TextForm(rank));
    EmptyBackend();
    StoreRowAs(kIdentity, rank);
    BackUp();
    auto rows = StoredRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].IntegerOf("02_USERRANK"), 100);
  }

  EmptyBackend();
  Row noRank = StoreRowAs(kIdentity, Value{std::int64_t{1}});
  {
    MobileStore store;
    ASSERT_FALSE(store.Open(BackendFile(), true));
    // Replaces the row by one with no rank field at all, written straight to the store under a
    // known id.
    ASSERT_TRUE(store.Delete("PLAYERDATA", noRank.objectId, "", true).ok);
    Row bare("PLAYERDATA");
    bare.Set("01_USERUUID", Value{std::string(kIdentity)});
    ASSERT_TRUE(store.Save(bare, kIdentity, "bare-row").ok);
  }
  BackUp();
  auto rows = StoredRows();
  ASSERT_EQ(rows.size(), 1u);
  // The same id means that the row was updated in place and not replaced by a new one.
  EXPECT_EQ(rows[0].objectId, "bare-row");
  EXPECT_EQ(rows[0].IntegerOf("02_USERRANK"), 100);
}

TEST_F(PlayerDataBackupTest, ARowThatAnotherIdentityCreatedUnderThisIdentityIsNeverOverwritten) {
  // Rank 100 is worse than the 95 written below, so the comparison of ranks would allow an
  // overwrite. The owner alone protects this row.
  const Row squatted = StoreRowAs("someone-else", Value{std::int64_t{100}}, 999);
  Record().Exp = 5;
  BackUp();
  auto rows = StoredRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].objectId, squatted.objectId);
  EXPECT_EQ(rows[0].IntegerOf("03_PAPER"), 999);
  EXPECT_EQ(rows[1].owner, kIdentity);
  EXPECT_EQ(rows[1].IntegerOf("02_USERRANK"), 95);

  // The device's own row is the one that its later backups keep up to date.
  Record().Exp = 6;
  BackUp();
  rows = StoredRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].IntegerOf("03_PAPER"), 999);
  // Still two rows: the second backup found the device's own row behind the foreign one and
  // updated it from 95 to 94.
  EXPECT_EQ(rows[1].IntegerOf("02_USERRANK"), 94);
}

TEST_F(PlayerDataBackupTest, OnlyTheFirstOfTwoOwnRowsIsConsidered) {
  StoreRowAs(kIdentity, Value{std::int64_t{99}});
  StoreRowAs(kIdentity, Value{std::int64_t{99}});
  Record().Exp = 4;
  BackUp();
  auto rows = StoredRows();
  ASSERT_EQ(rows.size(), 2u);
  // Rank 96 beats both stored 99s, yet only the first row changes and no third is added.
  EXPECT_EQ(rows[0].IntegerOf("02_USERRANK"), 96);
  EXPECT_EQ(rows[1].IntegerOf("02_USERRANK"), 99);
}

TEST_F(PlayerDataBackupTest, AFailedQueryIsTriedAgainButAnAnsweredOneOnlyByANewComponent) {
  auto& backend = platform::mobile_backend::Client();
  // Makes the query fail, so the component has no answer and stays free to try again.
  backend.SetFailure("ServiceUnavailable");
  auto backup = BackUp();
  EXPECT_TRUE(StoredRows().empty());
  backend.SetFailure("");
  backup->SendBackUpData();
  ASSERT_TRUE(backend.Flush());
  ASSERT_EQ(StoredRows().size(), 1u);

  Record().Coin = 30;
  backup->SendBackUpData();
  ASSERT_TRUE(backend.Flush());
  // The second send did nothing, since this component had its answer already; the stored coins are
  // still 0 and not 30.
  EXPECT_EQ(StoredRows().at(0).IntegerOf("03_PAPER"), 0);
  EXPECT_EQ(PlayerDataBackup::main.Get(), backup.Get());

  BackUp();
  EXPECT_EQ(StoredRows().at(0).IntegerOf("03_PAPER"), 30);
}

TEST_F(PlayerDataBackupTest, TheRowIsWrittenEvenWhenTheComponentIsGoneBeforeTheAnswer) {
  auto backup = AddPlayerDataBackup(*engine::GameObject::Create("Backup"));
  backup->SendBackUpData();
  // Destruction waits for the end of the frame, so the object still exists here and is gone after
  // the step, while the answer is still to come.
  engine::Destroy(backup->Owner());
  platform::mobile_backend::Client().SetLatencyFrames(3);
  engine::Engine::Step();
  EXPECT_FALSE(backup);
  // The answer arrives with no component left, so the write that follows must not depend on it.
  ASSERT_TRUE(platform::mobile_backend::Client().Flush());
  EXPECT_FALSE(backup);
  EXPECT_EQ(StoredRows().size(), 1u);
  EXPECT_EQ(PlayerDataBackup::GetUUID(), kIdentity);
}
