/*
 * Checks the file store that players save to by name: contents, permitted names, size and count
 * limits, ownership and the upgrade of an older database. The helpers send one request through the
 * fixture's client and flush it, so each returns with its answer. The client acts under the
 * identity last set with SetIdentity, and ownership follows from that. The last test goes past the
 * client and opens a MobileStore on the same file.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "service_logic/mobile_backend/mobile_store.h"
#include "support/mobile_backend_fixture.h"

using platform::mobile_backend::kMaxFileBytes;
using platform::mobile_backend::kMaxFileNameBytes;

class FileStore : public MobileBackendFixture {
 protected:
  Answered<Done> SaveFile(const std::string& name, Bytes bytes) {
    Answered<Done> answer;
    client_.SaveFile(name, std::move(bytes), answer.OnSuccess(), answer.OnError());
    EXPECT_TRUE(client_.Flush());
    return answer;
  }
  Answered<Bytes> FetchFile(const std::string& name) {
    Answered<Bytes> answer;
    client_.FetchFile(name, answer.OnSuccess(), answer.OnError());
    EXPECT_TRUE(client_.Flush());
    return answer;
  }
  Answered<Done> DeleteFile(const std::string& name) {
    Answered<Done> answer;
    client_.DeleteFile(name, answer.OnSuccess(), answer.OnError());
    EXPECT_TRUE(client_.Flush());
    return answer;
  }
};

TEST_F(FileStore, SaveReplacesFetchGivesTheBytesBackAndDeleteRemoves) {
  // The zero bytes show that the content is stored by length and does not end at the first zero.
  const Bytes first{0x00, 0xff, 0x10, 0x00};
  ASSERT_TRUE(SaveFile("1a2b3c4d", first).value);
  EXPECT_EQ(FetchFile("1a2b3c4d").value, first);
  const Bytes second{'s', 'a', 'v', 'e'};
  ASSERT_TRUE(SaveFile("1a2b3c4d", second).value);
  EXPECT_EQ(FetchFile("1a2b3c4d").value, second);
  // An empty file is a file: fetching it gives zero bytes and not FileNotFound.
  ASSERT_TRUE(SaveFile("empty", {}).value);
  EXPECT_EQ(FetchFile("empty").value, Bytes{});

  EXPECT_TRUE(DeleteFile("1a2b3c4d").value);
  EXPECT_EQ(FetchFile("1a2b3c4d").ErrorCode(), "FileNotFound");
  EXPECT_EQ(DeleteFile("1a2b3c4d").ErrorCode(), "FileNotFound");
  EXPECT_EQ(FetchFile("empty").value, Bytes{});
}

TEST_F(FileStore, NamesMustBeFlatAndBounded) {
  // An empty name, one byte too many, both kinds of slash, ".." alone or inside a name, and a zero
  // byte. The length 3 is needed for the last one, or the string would end after "a".
  const std::string refused[] = {
      "",          std::string(kMaxFileNameBytes + 1, 'a'),
      "dir/file",  "/etc/passwd",
      "dir\\file", "..",
      "a..b",      std::string("a\0b", 3),
  };
  for (const std::string& name : refused) {
    SCOPED_TRACE(name);
    auto saved = SaveFile(name, {1});
    EXPECT_EQ(saved.ErrorCode(), "InvalidFileName");
    ASSERT_TRUE(saved.error);
    EXPECT_FALSE(saved.error->message.empty());
    EXPECT_EQ(FetchFile(name).ErrorCode(), "InvalidFileName");
    EXPECT_EQ(DeleteFile(name).ErrorCode(), "InvalidFileName");
  }
  // Nothing of a refused name reached the store: "a" is still unknown.
  EXPECT_EQ(FetchFile("a").ErrorCode(), "FileNotFound");
  // Just within the rules: the full permitted length, a name in UTF-8, and single dots at both
  // ends.
  for (const std::string& name :
       {std::string(kMaxFileNameBytes, 'a'), std::string("引き継ぎ.dat"), std::string(".a.")}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(SaveFile(name, {7}).value);
    EXPECT_EQ(FetchFile(name).value, Bytes{7});
  }
}

TEST_F(FileStore, SizesAreCappedAndARefusedSaveKeepsTheOldFile) {
  // Exactly the limit is accepted and one byte more is refused. The two fill bytes differ, so the
  // last byte tells which save was kept.
  ASSERT_TRUE(SaveFile("big", Bytes(kMaxFileBytes, 0x5a)).value);
  auto tooLarge = SaveFile("big", Bytes(kMaxFileBytes + 1, 0x11));
  EXPECT_EQ(tooLarge.ErrorCode(), "FileTooLarge");
  auto kept = FetchFile("big");
  ASSERT_TRUE(kept.value);
  EXPECT_EQ(kept.value->size(), kMaxFileBytes);
  EXPECT_EQ(kept.value->back(), 0x5a);
}

TEST_F(FileStore, OnlyTheIdentityThatSavedAFileReplacesOrDeletesItAndEachOwnsAFewAtMost) {
  ASSERT_TRUE(SaveFile("mine", {1}).value);
  client_.SetIdentity("device-b");
  EXPECT_EQ(SaveFile("mine", {2}).ErrorCode(), "NotOwner");
  EXPECT_EQ(DeleteFile("mine").ErrorCode(), "NotOwner");
  EXPECT_EQ(FetchFile("mine").ErrorCode(), "NotOwner") << "a player's files are that player's alone";
  // The missing identity is reported before ownership is considered, even for a file that belongs
  // to someone else.
  client_.SetIdentity("");
  EXPECT_EQ(SaveFile("anyone", {3}).ErrorCode(), "NoIdentity");
  EXPECT_EQ(DeleteFile("mine").ErrorCode(), "NoIdentity");

  client_.SetIdentity("device-a");
  // Counts from 1 because "mine" already takes one place, so the loop ends with the quota exactly
  // full.
  for (std::int64_t i = 1; i < platform::mobile_backend::kMaxFilesPerIdentity; ++i)
    ASSERT_TRUE(SaveFile("f" + std::to_string(i), {4}).value) << i;
  EXPECT_EQ(SaveFile("one-more", {5}).ErrorCode(), "QuotaExceeded");
  EXPECT_TRUE(SaveFile("mine", {6}).value) << "replacing an owned file takes no more room";
  // Deleting a file frees its place, and the save refused before now goes through.
  EXPECT_TRUE(DeleteFile("f1").value);
  EXPECT_TRUE(SaveFile("one-more", {5}).value);
}

TEST_F(FileStore, FilesOfAnEarlierDatabaseBecomeTheOperatorsAndStayReadable) {
  ASSERT_TRUE(SaveFile("old", {9}).value);
  // Lets the client finish before another connection changes the tables under it.
  client_.WaitIdle();
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DatabaseFile().string().c_str(), &db), SQLITE_OK);
    // Takes the database back to version 2, which had no owner column. The index has to go first,
    // because SQLite refuses to drop an indexed column.
    EXPECT_EQ(sqlite3_exec(db,
                           "DROP INDEX stored_files_by_owner; ALTER TABLE stored_files DROP COLUMN owner;"
                           " UPDATE mobile_schema SET version = 2",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  platform::mobile_backend::MobileStore store;
  // Opening brings the old layout up to date; a false result means no error.
  ASSERT_FALSE(store.Open(DatabaseFile(), false));
  // A file without a recorded owner can be read by any identity but not replaced by a player. The
  // delete that passes true instead of an identity is allowed to remove it.
  EXPECT_EQ(store.FetchFile("old", "device-b").value, Bytes{9});
  EXPECT_EQ(store.SaveFile("old", {1}, "device-a").error.code, "NotOwner");
  EXPECT_TRUE(store.SaveFile("new", {2}, "device-a").ok);
  EXPECT_TRUE(store.DeleteFile("old", {}, true).ok);
}
