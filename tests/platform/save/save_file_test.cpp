/*
 * Exercises the save functions against real files: round trips of each type, the exact layout,
 * damaged files, failed writes and killed processes. Loads answer from a table held in memory,
 * which is read from the data folder when first needed; saves change that table at once and leave
 * the file to a background writer. A test therefore lets pending writes finish before it compares
 * the file's text, and calls ReloadFromDisk to act as a restart. Folder, table and log belong to
 * the whole process, so the fixture sets them up anew before each test.
 */
#include "platform/save/save_file.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/log/log.h"
#include "base/paths/data_folder.h"
#include "base/reset/global_reset.h"
#include "platform/save/atomic_file.h"
#include "platform/save/background_writer.h"
#include "platform/save/save_format.h"
#include "support/scratch_folder.h"

namespace {

namespace save = platform::save;
namespace log = base::log;
using Strings = std::vector<std::string>;

// While it lives, no file can grow (writes fail with EFBIG), even for root.
class NoFileGrowth {
 public:
  NoFileGrowth() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit none = saved_;
    // Lowers the soft limit and keeps the hard one, since a process without privileges could not
    // raise the hard limit again afterwards.
    none.rlim_cur = 0;
    // Must come before the limit: the default action of SIGXFSZ ends the process, while with the
    // signal ignored the write returns an error.
    previousHandler_ = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &none);
  }
  // A copy would lift the limit as soon as the first of the two objects was destroyed.
  NoFileGrowth(const NoFileGrowth&) = delete;
  NoFileGrowth& operator=(const NoFileGrowth&) = delete;
  ~NoFileGrowth() {
    // Undone in reverse order, so the signal stays ignored for as long as the limit holds.
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit saved_{};
  sighandler_t previousHandler_ = SIG_DFL;
};

class SaveFileTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(root_.path().empty());
    // The folder is named but not created; MissingKeysGiveDefaultsWithoutCreatingFolder expects it
    // to be absent until the first save.
    UseFolder(root_.path() / "data");
    // Cleared last, so nothing logged while switching folders counts against the test.
    log::Clear();
  }
  void TearDown() override {
    // The folder is reset before the reload, so a later load does not go back to this test's
    // scratch folder.
    base::paths::ResetDataFolder();
    save::ReloadFromDisk();
  }

  static void UseFolder(const std::filesystem::path& folder) {
    base::paths::SetDataFolder(folder);
    save::ReloadFromDisk();
  }
  // Writes `text` as the save file and restarts, as if another program had left it there.
  static void PlaceFile(const std::string& text) {
    std::filesystem::create_directories(save::SaveFilePath().parent_path());
    WriteText(save::SaveFilePath(), text);
    save::ReloadFromDisk();
  }
  // The save file once every pending write is done.
  static std::string SavedText() {
    // The result is ignored on purpose, as FailedWriteReportsErrorAndKeepsOldFile also uses this
    // to look at the file after a write has failed.
    save::WaitForPendingWrites();
    return ReadText(save::SaveFilePath());
  }
  static std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
  // The names in the data folder, sorted, once every pending write is done.
  static Strings FolderEntries() {
    save::WaitForPendingWrites();
    Strings names;
    for (const auto& entry : std::filesystem::directory_iterator(base::paths::DataFolder()))
      names.push_back(entry.path().filename().string());
    // A directory iterator gives names in no specified order.
    std::sort(names.begin(), names.end());
    return names;
  }

  ScratchFolder root_;
};

// Texts that are not save files. Each one is refused as raw bytes and moved aside when found on disk.
const std::vector<std::string> kNotSaveFiles = {
    "",
    "not json",
    "[1, 2]",
    R"({"k": 5})",
    R"({"k": {"value": "x"}})",
    R"({"k": {"type": "float", "value": 1.5}})",
    R"({"k": {"type": "int", "value": "1"}})",
    R"({"k": {"type": "int", "value": 2147483648}})",
    R"({"k": {"type": "int", "value": 1.0}})",
    R"({"k": {"type": "bool", "value": 1}})",
    R"({"k": {"type": "string_list", "value": ["a", 1]}})",
    "{\"k\": {\"type\": \"string\", \"value\": \"\xff\"}}",
    R"({"k": {"type": "string", "value": "x"}} trailing)",
    R"({"k": {"type": "string", "value": "x"}, "j": {"type": "int", "valu)",
};

TEST_F(SaveFileTest, EachTypeRoundTripsInMemoryAndAfterRestart) {
  const std::string record = "0,1,0,0,名前,,1,0.5,Home/Battle,0,False,False,0001/01/01 0:00:00,4";
  const Strings list = {"1,1700000000.25", "", "quote \" back\\slash\nnewline", "日本語"};
  const Strings oneThousand(1000, "12345,1700000000.123");
  EXPECT_TRUE(save::SaveString("player_data", record));
  EXPECT_TRUE(save::SaveString("empty", ""));
  EXPECT_TRUE(save::SaveStringList("player_unlockitem", list));
  EXPECT_TRUE(save::SaveStringList("player_items", {}));
  EXPECT_TRUE(save::SaveStringList("long", oneThousand));
  EXPECT_TRUE(save::SaveInt("min", INT_MIN));
  EXPECT_TRUE(save::SaveInt("max", INT_MAX));
  EXPECT_TRUE(save::SaveBool("BattleTutorial", true));
  EXPECT_TRUE(save::SaveBool("off", false));

  // The first pass reads the table in memory and ends by dropping it, so the second has to read
  // the file. No wait comes before that reload, which must therefore not lose saves that are still
  // pending.
  for (const char* when : {"in memory", "after restart"}) {
    SCOPED_TRACE(when);
    EXPECT_EQ(save::LoadString("player_data"), record);
    // The default differs from the stored empty text, so an empty value cannot pass for a missing
    // key. The empty list below is checked the same way.
    EXPECT_EQ(save::LoadString("empty", "default"), "");
    EXPECT_EQ(save::LoadStringList("player_unlockitem"), list);
    EXPECT_EQ(save::LoadStringList("player_items", {"default"}), Strings{});
    EXPECT_EQ(save::LoadStringList("long"), oneThousand);
    EXPECT_EQ(save::LoadInt("min"), INT_MIN);
    EXPECT_EQ(save::LoadInt("max"), INT_MAX);
    EXPECT_TRUE(save::LoadBool("BattleTutorial"));
    EXPECT_FALSE(save::LoadBool("off", true));
    save::ReloadFromDisk();
  }
  EXPECT_TRUE(log::Entries().empty());
}

TEST_F(SaveFileTest, FileIsJsonTableOfTypedEntries) {
  save::SaveString("s", "v");
  save::SaveStringList("l", {"a"});
  save::SaveInt("i", -3);
  save::SaveBool("b", true);
  // With exceptions off, a malformed file parses to a discarded value, which fails the comparison
  // below without throwing.
  const auto file = nlohmann::json::parse(SavedText(), nullptr, false);
  const auto expected = nlohmann::json::parse(R"({
      "s": {"type": "string", "value": "v"},
      "l": {"type": "string_list", "value": ["a"]},
      "i": {"type": "int", "value": -3},
      "b": {"type": "bool", "value": true}})");
  EXPECT_EQ(file, expected);
}

TEST_F(SaveFileTest, FileIsLaidOutAsTheJsonLibraryDumpsItsTable) {
  using Json = nlohmann::json;
  // The zero byte is added on its own because a string built from a literal would end at it.
  const std::string awkward = std::string("\" \\ / \b \f \n \r \t \x01 \x1f \x7f 日本語 ") + '\0' + "end";
  // The JSON library takes braces whose items are all pairs starting with a string as an object,
  // and other lists, such as the three texts under "list", as an array. Json::array() is spelled
  // out because empty braces would give null.
  const Json table = {
      {"", {{"type", "string"}, {"value", ""}}},
      {"awkward \"key\"\n", {{"type", "string"}, {"value", awkward}}},
      {"empty", {{"type", "string_list"}, {"value", Json::array()}}},
      {"list", {{"type", "string_list"}, {"value", {"a", awkward, ""}}}},
      {"int", {{"type", "int"}, {"value", -2147483647}}},
      {"bool", {{"type", "bool"}, {"value", false}}},
  };
  EXPECT_EQ(save::DumpSave(table), table.dump(2) + "\n");
  EXPECT_EQ(save::DumpSave(Json::object()), Json::object().dump(2) + "\n");

  // The same layout is now asked of real saves, including lists whose texts are handed over one by
  // one through `add`.
  save::SaveString("s", awkward);
  save::SaveBatch()
      .StringList("made",
                  [&](const auto& add) {
                    add(awkward);
                    add("");
                  })
      .StringList("empty made", [](const auto&) {})
      .Save();
  save::SaveInt("i", 7);
  const std::string text = SavedText();
  // The library sorts an object's keys, so a file with its keys in another order, other spacing or
  // a repeated key would come back different.
  EXPECT_EQ(text, Json::parse(text).dump(2) + "\n");
}

TEST_F(SaveFileTest, ListMadeByTheWriterIsReadBackInMemoryAndAfterRestart) {
  const auto mainThread = std::this_thread::get_id();
  // The maker can run on the writer's thread as well as this one, hence atomic.
  std::atomic<int> madeOnMainThread = 0;
  const save::TextList texts = [&](const auto& add) {
    if (std::this_thread::get_id() == mainThread) ++madeOnMainThread;
    add("1,1700000000.25");
    add("a\xff");
    add("");
  };
  ASSERT_TRUE(save::SaveBatch().String("s", "v").StringList("l", texts).Save());
  EXPECT_TRUE(save::WaitForPendingWrites());
  // Checked before the loads below, so that whatever they do on this thread is not counted.
  EXPECT_EQ(madeOnMainThread, 0);
  for (const char* when : {"in memory", "after restart"}) {
    SCOPED_TRACE(when);
    EXPECT_EQ(save::LoadStringList("l"), (Strings{"1,1700000000.25", "a\xEF\xBF\xBD", ""}));
    EXPECT_EQ(save::LoadString("s"), "v");
    save::ReloadFromDisk();
  }
  const auto warnings = std::count_if(log::Entries().begin(), log::Entries().end(), [](const log::Entry& e) {
    return e.text.find("not valid UTF-8") != e.text.npos;
  });
  // However often the list is made, its bad byte is reported once. After the restart the file
  // already holds the repaired text, which gives no cause for a second warning.
  EXPECT_EQ(warnings, 1);
}

TEST_F(SaveFileTest, MissingKeysGiveDefaultsWithoutCreatingFolder) {
  EXPECT_FALSE(save::KeyExists("player_data"));
  EXPECT_EQ(save::LoadString("player_data", "d"), "d");
  EXPECT_EQ(save::LoadStringList("player_items", {"d"}), Strings{"d"});
  EXPECT_EQ(save::LoadInt("n", 7), 7);
  EXPECT_TRUE(save::LoadBool("b", true));
  EXPECT_TRUE(save::LoadRawBytes().empty());
  // Looking keys up must leave no trace on disk; the save below is what creates the folder and the
  // file.
  EXPECT_FALSE(std::filesystem::exists(base::paths::DataFolder()));
  EXPECT_TRUE(log::Entries().empty());

  EXPECT_TRUE(save::SaveInt("n", 1));
  EXPECT_TRUE(save::WaitForPendingWrites());
  EXPECT_TRUE(std::filesystem::is_regular_file(save::SaveFilePath()));
}

TEST_F(SaveFileTest, KeyOfAnotherTypeGivesDefaultWithWarning) {
  save::SaveString("string", "5");
  save::SaveStringList("list", {"5"});
  save::SaveInt("int", 5);
  save::SaveBool("bool", true);
  // Each loader with its default, and whether that default differs from what its own type holds.
  const std::vector<std::pair<std::string, std::function<bool(const std::string&)>>> loaders = {
      {"string", [](const std::string& key) { return save::LoadString(key, "d") == "d"; }},
      {"list", [](const std::string& key) { return save::LoadStringList(key, {"d"}) == Strings{"d"}; }},
      {"int", [](const std::string& key) { return save::LoadInt(key, -1) == -1; }},
      {"bool", [](const std::string& key) { return !save::LoadBool(key, false); }},
  };
  // Tries all 16 pairs of stored and requested type.
  for (const auto& [storedKey, unused] : loaders) {
    for (const auto& [askedType, givesDefault] : loaders) {
      SCOPED_TRACE(testing::Message() << storedKey << " read as " << askedType);
      log::Clear();
      // On matching types the loader must return what is stored, which differs from its default:
      // "int" holds 5 and the default is -1. Reading "list" as an int gives -1 and a warning that
      // names "list".
      EXPECT_EQ(givesDefault(storedKey), storedKey != askedType);
      EXPECT_EQ(log::Contains("\"" + storedKey + "\"", log::Level::Warning), storedKey != askedType);
    }
  }
  EXPECT_EQ(save::LoadString("string"), "5");  // the stored value is untouched
}

TEST_F(SaveFileTest, DeleteKeyAndDeleteFile) {
  save::SaveString("a", "1");
  save::SaveString("b", "2");
  EXPECT_TRUE(save::KeyExists("a"));
  EXPECT_TRUE(save::DeleteKey("a"));
  // Deleting a key that does not exist counts as success, as does deleting a missing file further
  // down.
  EXPECT_TRUE(save::DeleteKey("never saved"));
  save::ReloadFromDisk();
  EXPECT_FALSE(save::KeyExists("a"));
  EXPECT_EQ(save::LoadString("b"), "2");

  EXPECT_TRUE(save::DeleteFile());
  EXPECT_FALSE(std::filesystem::exists(save::SaveFilePath()));
  EXPECT_FALSE(save::KeyExists("b"));
  EXPECT_TRUE(save::LoadRawBytes().empty());
  EXPECT_TRUE(save::DeleteFile());  // nothing left to delete

  // If the deletion had left "b" in memory, this save would write it back to disk.
  EXPECT_TRUE(save::SaveString("c", "3"));  // a fresh save after deletion
  save::ReloadFromDisk();
  EXPECT_FALSE(save::KeyExists("b"));
  EXPECT_EQ(save::LoadString("c"), "3");
}

TEST_F(SaveFileTest, DeleteFileAndCopiesRemovesEveryCopyBesideTheSaveAndNothingElse) {
  save::SaveString("ORIGINAL_UUID", "old");
  // The wait makes sure the folder exists before the other files are placed in it.
  ASSERT_TRUE(save::WaitForPendingWrites());
  const std::filesystem::path folder = save::SaveFilePath().parent_path();
  const std::filesystem::path outside = root_.path() / "outside.txt";
  WriteText(outside, "not the game's");
  // What counts is the save's full name followed by a dot: "SaveFile.json.link" goes, while
  // "SaveFile.json2", "SaveFile.jsonl" and "OldSaveFile.json.before-transfer-1" stay.
  const struct {
    const char* name;
    bool removed;
  } entries[] = {
      {"SaveFile.json.before-transfer-1", true},
      {"SaveFile.json.before-transfer-12", true},
      {"SaveFile.json.unreadable-1", true},
      {"SaveFile.json.tmp-Ab12Cd", true},  // made after the file was read, so not a leftover yet
      {"SaveFile.json.link", true},        // a link to a file outside: the link goes, not its target
      {"SaveFile.json2", false},
      {"SaveFile.jsonl", false},
      {"OldSaveFile.json.before-transfer-1", false},
      {"analytics.jsonl", false},
      {"backend.sqlite3", false},
  };
  for (const auto& e : entries) {
    if (std::string(e.name) == "SaveFile.json.link")
      std::filesystem::create_symlink(outside, folder / e.name);
    else
      WriteText(folder / e.name, "{}");
  }
  std::filesystem::create_directory(folder / "SaveFile.json.d");

  EXPECT_TRUE(save::DeleteFileAndCopies());
  EXPECT_FALSE(std::filesystem::exists(save::SaveFilePath()));
  EXPECT_FALSE(save::KeyExists("ORIGINAL_UUID"));
  for (const auto& e : entries) {
    SCOPED_TRACE(e.name);
    // symlink_status looks at the link itself. Following it would report a link left behind as
    // gone if its target had been deleted.
    EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(folder / e.name)), !e.removed);
  }
  EXPECT_EQ(ReadText(outside), "not the game's");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "SaveFile.json.d")) << "folders are not the save's copies";

  std::filesystem::remove_all(folder);
  EXPECT_TRUE(save::DeleteFileAndCopies()) << "no data folder: nothing to delete";
  EXPECT_FALSE(log::Contains("[SaveFile]", log::Level::Error));
}

TEST_F(SaveFileTest, RawBytesMoveWholeSaveToAnotherDevice) {
  save::SaveString("player_data", "3,1,2");
  save::SaveStringList("player_unlockitem", {"1,2.5", "2,3.5"});
  save::SaveInt("BATTLLE001win", 4);
  save::SaveBool("PLAYFAB_ACCOUNT", true);
  // Taken without a wait, so the bytes must include saves the writer may not have finished. The
  // next check compares them with the file.
  const std::vector<std::uint8_t> bytes = save::LoadRawBytes();
  EXPECT_EQ(bytes, Bytes(SavedText()));

  UseFolder(root_.path() / "other-device");
  save::SaveString("player_data", "0,1,0");
  save::SaveString("ORIGINAL_UUID", "new-device-id");
  base::paths::SetDataFolder(root_.path() / "other-device");  // same folder: memory is kept
  EXPECT_EQ(save::LoadString("ORIGINAL_UUID"), "new-device-id");

  ASSERT_TRUE(save::SaveRawBytes(bytes));
  for (const char* when : {"in memory", "after restart"}) {
    SCOPED_TRACE(when);
    EXPECT_EQ(save::LoadString("player_data"), "3,1,2");
    EXPECT_EQ(save::LoadStringList("player_unlockitem"), (Strings{"1,2.5", "2,3.5"}));
    EXPECT_EQ(save::LoadInt("BATTLLE001win"), 4);
    EXPECT_TRUE(save::LoadBool("PLAYFAB_ACCOUNT"));
    // Raw bytes replace the whole save and are not merged into it, so a key that was only in the
    // second folder's save is gone.
    EXPECT_FALSE(save::KeyExists("ORIGINAL_UUID"));
    save::ReloadFromDisk();
  }
  EXPECT_EQ(save::LoadRawBytes(), bytes);
}

TEST_F(SaveFileTest, RefusesRawBytesThatAreNotSaveFile) {
  save::SaveString("k", "old");
  const std::string before = SavedText();
  // Some of these texts are valid JSON and fail on type or range alone: 2147483648 is one more
  // than INT_MAX, and 1.0 is not an integer to the JSON library.
  for (const std::string& text : kNotSaveFiles) {
    SCOPED_TRACE(text);
    log::Clear();
    EXPECT_FALSE(save::SaveRawBytes(Bytes(text)));
    EXPECT_TRUE(log::Contains("Refused", log::Level::Error));
    // A refusal must leave both the table in memory and the file as they were.
    EXPECT_EQ(save::LoadString("k"), "old");
    EXPECT_EQ(SavedText(), before);
  }
}

TEST_F(SaveFileTest, UnreadableFileIsMovedAsideAndGameStartsFresh) {
  for (std::size_t i = 0; i < kNotSaveFiles.size(); ++i) {
    const std::string& text = kNotSaveFiles[i];
    SCOPED_TRACE(text);
    PlaceFile(text);
    log::Clear();
    // The rounds share one folder, so each takes the next free number: the first text becomes
    // ".unreadable-1" and the fourteenth ".unreadable-14".
    const std::string aside = save::SaveFilePath().string() + ".unreadable-" + std::to_string(i + 1);

    // This first load reads the file and moves it aside, which is why the log is cleared just
    // before it.
    EXPECT_EQ(save::LoadString("k", "fresh"), "fresh");
    // In the last text "k" is complete and "j" is cut short; nothing of such a file may be used,
    // not even its whole entries.
    EXPECT_FALSE(save::KeyExists("j"));
    EXPECT_TRUE(log::Contains(aside, log::Level::Error));
    EXPECT_FALSE(std::filesystem::exists(save::SaveFilePath()));
    EXPECT_EQ(ReadText(aside), text);

    EXPECT_TRUE(save::SaveString("k", "new"));
    save::ReloadFromDisk();
    EXPECT_EQ(save::LoadString("k"), "new");
  }
  // Earlier files kept their places.
  EXPECT_EQ(ReadText(save::SaveFilePath().string() + ".unreadable-2"), kNotSaveFiles[1]);
}

TEST_F(SaveFileTest, UnknownMembersOfEntryAreDroppedWithWarning) {
  PlaceFile(R"({"k": {"type": "string", "value": "v", "note": [1, {"a": [2]}]},
                "n": {"type": "int", "value": 3}})");
  EXPECT_EQ(save::LoadString("k"), "v");
  EXPECT_TRUE(log::Contains("\"k\"", log::Level::Warning));
  EXPECT_FALSE(log::Contains("\"n\"", log::Level::Warning));

  // Saving another key writes the whole table again, and that is when the extra member of "k"
  // leaves the file.
  EXPECT_TRUE(save::SaveInt("n", 4));
  const auto file = nlohmann::json::parse(SavedText());
  EXPECT_EQ(file["k"], nlohmann::json::parse(R"({"type": "string", "value": "v"})"));
}

TEST_F(SaveFileTest, DeeplyNestedFileIsMovedAsideAndRefusedAsRawBytes) {
  // A reader that called itself for each of these 50,000 brackets could run out of stack, so the
  // depth has to be refused early.
  const std::string deep = std::string(50'000, '[') + std::string(50'000, ']');
  const std::string text = R"({"k": {"type": "string", "value": "v", "extra": )" + deep + "}}";
  PlaceFile(text);
  EXPECT_EQ(save::LoadString("k", "fresh"), "fresh");
  ASSERT_TRUE(log::Contains("nested deeper", log::Level::Error));
  // Compared inside EXPECT_TRUE, so a failure does not print two texts of over 100,000 characters.
  EXPECT_TRUE(ReadText(save::SaveFilePath().string() + ".unreadable-1") == text);
  EXPECT_TRUE(save::SaveString("k", "new"));

  log::Clear();
  // Raw bytes go through the same depth check, and the refusal must leave the saved "new" alone.
  EXPECT_FALSE(save::SaveRawBytes(Bytes(text)));
  EXPECT_TRUE(log::Contains("nested deeper", log::Level::Error));
  save::ReloadFromDisk();
  EXPECT_EQ(save::LoadString("k"), "new");
}

TEST_F(SaveFileTest, FileAboveSizeCapIsMovedAsideUnreadAndRefusedAsRawBytes) {
  // Creates an empty file, which is then stretched to one byte past the cap.
  PlaceFile("");
  std::filesystem::resize_file(save::SaveFilePath(), save::kMaxSaveFileBytes + 1);  // sparse: costs no disk
  EXPECT_EQ(save::LoadString("k", "fresh"), "fresh");
  EXPECT_TRUE(log::Contains("larger than", log::Level::Error));
  EXPECT_EQ(std::filesystem::file_size(save::SaveFilePath().string() + ".unreadable-1"), save::kMaxSaveFileBytes + 1);
  EXPECT_TRUE(save::SaveString("k", "kept"));

  log::Clear();
  const std::string head = R"({"k": {"type": "string", "value": ")";
  std::vector<std::uint8_t> huge(head.begin(), head.end());
  // Fills the value with letters up to exactly the cap, and the closing quote and two braces take
  // it three bytes over. The text is otherwise a well-formed save, so its size is the one reason
  // to refuse it.
  huge.resize(save::kMaxSaveFileBytes, 'a');
  for (char c : std::string(R"("}})")) huge.push_back(static_cast<std::uint8_t>(c));
  EXPECT_FALSE(save::SaveRawBytes(huge));
  EXPECT_TRUE(log::Contains("larger than", log::Level::Error));
  save::ReloadFromDisk();
  EXPECT_EQ(save::LoadString("k"), "kept");
}

TEST_F(SaveFileTest, FolderInPlaceOfFileIsMovedAside) {
  // Makes a folder with the save file's own name. It has to be moved out of the way before a save
  // can take that path.
  std::filesystem::create_directories(save::SaveFilePath());
  EXPECT_EQ(save::LoadString("k", "fresh"), "fresh");
  EXPECT_TRUE(log::Contains(".unreadable-1", log::Level::Error));
  EXPECT_TRUE(save::SaveString("k", "new"));
  save::ReloadFromDisk();
  EXPECT_EQ(save::LoadString("k"), "new");
}

TEST_F(SaveFileTest, HalfWrittenTemporaryFilesFromCrashAreIgnoredAndRemoved) {
  save::SaveString("k", "whole");
  save::SaveStringList("list", {"a", "b"});
  const std::string whole = SavedText();
  const auto folder = base::paths::DataFolder();
  // Both forms of temporary name are tried, the plain ".tmp" and the one with a random ending,
  // each with half a save in it.
  for (const char* name : {"SaveFile.json.tmp", "SaveFile.json.tmp-x1Y2z3"})
    WriteText(folder / name, whole.substr(0, whole.size() / 2));
  std::filesystem::create_directory(folder / "SaveFile.json.tmp-folder");
  WriteText(folder / "other.tmp", "x");
  // Leftovers are cleared in connection with reading the save, so the files placed above need this
  // restart to be noticed.
  save::ReloadFromDisk();

  EXPECT_EQ(save::LoadString("k"), "whole");
  EXPECT_EQ(save::LoadStringList("list"), (Strings{"a", "b"}));
  EXPECT_TRUE(save::SaveString("k", "next"));
  // The two half-written files are gone. The folder stays although its name matches, and
  // "other.tmp" stays because it does not carry the save's name.
  EXPECT_EQ(FolderEntries(), (Strings{"SaveFile.json", "SaveFile.json.tmp-folder", "other.tmp"}));
  save::ReloadFromDisk();
  EXPECT_EQ(save::LoadString("k"), "next");
  EXPECT_EQ(save::LoadStringList("list"), (Strings{"a", "b"}));
}

TEST_F(SaveFileTest, LinkAtTemporaryNameIsNotFollowed) {
  save::SaveString("k", "old");
  const auto target = root_.path() / "target";
  const auto link = base::paths::DataFolder() / "SaveFile.json.tmp";
  WriteText(target, "target");
  // A save that simply opened this name for writing would go through the link and overwrite the
  // target.
  std::filesystem::create_symlink(target, link);

  EXPECT_TRUE(save::SaveString("k", "new"));
  EXPECT_TRUE(save::WaitForPendingWrites());
  EXPECT_EQ(ReadText(target), "target");
  // Looks at the save without following links, so a link renamed into its place would fail here.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(save::SaveFilePath())));
  save::ReloadFromDisk();
  EXPECT_EQ(save::LoadString("k"), "new");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));  // the leftover link goes
  EXPECT_EQ(ReadText(target), "target");
}

// Writes `value` with a counter again and again, as a game would, until killed
// (or, should the test die first, for ten seconds).
[[noreturn]] void WriteUntilKilled(const std::string& value) {
  // Drops the table copied from the parent by fork, so the child starts from the file.
  save::ReloadFromDisk();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (int i = 0; std::chrono::steady_clock::now() < until; ++i) save::SaveString("k", value + std::to_string(i));
  // Unlike exit, _exit runs no exit handlers or static destructors, which the child has copied
  // from the test process.
  _exit(0);
}

TEST_F(SaveFileTest, TwoWritersKilledTogetherAlwaysLeaveReadableSave) {
  ASSERT_TRUE(save::SaveString("k", "start"));
  const auto readable = [] { return save::ParseSaveText(SavedText()).valid; };
  int unreadable = 0;
  save::SaveWriter().Stop();  // a forked child has no writer thread of its own until it starts one
  for (int trial = 0; trial < 20; ++trial) {
    std::vector<pid_t> writers;
    for (const char letter : {'a', 'b'}) {
      const pid_t pid = fork();
      // WriteUntilKilled does not return, so the child never goes on into the parent's part of the
      // loop.
      if (pid == 0) WriteUntilKilled(std::string(1000, letter));
      if (pid > 0) writers.push_back(pid);
    }
    // What another reader sees while both write, then what is left once both are killed.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(10 + trial);
    while (std::chrono::steady_clock::now() < until) unreadable += !readable();
    // Both are signalled before either is waited for, so they die close together. The waits then
    // make sure that neither is still writing when the file is checked.
    for (pid_t pid : writers) kill(pid, SIGKILL);
    for (pid_t pid : writers) waitpid(pid, nullptr, 0);
    // Checked after the kills, so a failed fork does not leave the other writer running.
    ASSERT_EQ(writers.size(), 2u) << "fork failed";
    unreadable += !readable();
  }
  EXPECT_EQ(unreadable, 0);

  // The parent's table still holds "start" from before the forks, so it must be dropped to see
  // what the children left.
  save::ReloadFromDisk();
  const std::string value = save::LoadString("k");
  EXPECT_TRUE(value == "start" || value.starts_with("aaaa") || value.starts_with("bbbb"));
  EXPECT_FALSE(log::Contains("unreadable", log::Level::Error));
  EXPECT_EQ(FolderEntries(), Strings{"SaveFile.json"});  // what the killed writers left is gone
}

// Each save is a run of one letter with its counter; a torn save would mix two runs.
std::string NumberedSave(int i) { return std::string(50'000, static_cast<char>('a' + i % 26)) + std::to_string(i); }

TEST_F(SaveFileTest, KilledDuringBackgroundWritesLeavesLastCompletedSaveWhole) {
  ASSERT_TRUE(save::SaveString("k", NumberedSave(0)));
  save::SaveWriter().Stop();
  // A fixed seed gives the same sequence of delays in every run.
  std::mt19937 random(7);
  int lastSeen = 0;
  for (int trial = 0; trial < 15; ++trial) {
    // The child tells through the pipe when its first save is on disk, however slow the
    // machine; it is killed at a random moment after that.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0) << "fork failed";
    if (pid == 0) {
      close(ready[0]);
      save::ReloadFromDisk();
      // The child's first counter is one above the last seen, and the parent requires at least
      // that one to survive.
      save::SaveString("k", NumberedSave(lastSeen + 1));
      save::WaitForPendingWrites();
      const char done = 1;
      if (write(ready[1], &done, 1) != 1) _exit(1);
      for (int i = lastSeen + 2;; ++i) save::SaveString("k", NumberedSave(i));
    }
    // While the parent kept its own copy of the write end open, a child that died early would
    // leave the read below waiting for good, instead of giving it end of file.
    close(ready[1]);
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1) << "the child's first save never completed";
    close(ready[0]);
    // Waits between 0 and 19,999 microseconds, so the kill lands at different points of the
    // child's endless saves.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);

    save::ReloadFromDisk();
    const std::string value = save::LoadString("k");
    ASSERT_FALSE(log::Contains("unreadable", log::Level::Error)) << "trial " << trial;
    // The counter follows the 50,000 letters: NumberedSave(27) is that many 'b', as 27 % 26 is 1,
    // and then "27". Building the save again from the counter shows whether letters and counter
    // belong together.
    const int counter = std::stoi(value.substr(50'000));
    ASSERT_EQ(value, NumberedSave(counter)) << "trial " << trial;
    // Must be strictly greater: with 4 seen last, the child reported save 5 as on disk before it
    // was killed, so finding 4 again would mean a loss.
    ASSERT_GT(counter, lastSeen) << "a completed save was lost";
    lastSeen = counter;
  }
}

TEST_F(SaveFileTest, BackgroundWritesKeepTheOrderOfSavesAcrossFiles) {
  const auto first = root_.path() / "first";
  const auto second = root_.path() / "second";
  for (int i = 1; i <= 300; ++i) {
    // Switches folders while writes for the other one may still be queued, so a write must go to
    // the folder it was saved under.
    UseFolder(i % 2 == 0 ? first : second);
    ASSERT_TRUE(save::SaveInt("n", i));
    ASSERT_TRUE(save::SaveString("text", NumberedSave(i)));
  }
  EXPECT_TRUE(save::WaitForPendingWrites());
  // Even counters went to `first` and odd ones to `second`, so their last saves are 300 and 299.
  for (const auto& [folder, last] : {std::pair{first, 300}, std::pair{second, 299}}) {
    UseFolder(folder);
    EXPECT_EQ(save::LoadInt("n"), last);
    EXPECT_EQ(save::LoadString("text"), NumberedSave(last));
  }
}

TEST_F(SaveFileTest, PendingWritesAreFinishedByTheResetAndWhenTheWriterEnds) {
  // Taken before the reset, so the check does not depend on what the reset does to the data
  // folder.
  const auto file = save::SaveFilePath();
  ASSERT_TRUE(save::SaveString("k", NumberedSave(1)));
  base::ResetGlobals();
  // Read with no wait in between: the reset itself must have finished the write.
  EXPECT_NE(ReadText(file).find(NumberedSave(1)), std::string::npos);

  const auto own = root_.path() / "own.json";
  {
    // A writer apart from the one the save functions use. Its destructor at the end of the block
    // has to finish the queue, so the newest text, number 20, must be in the file.
    save::BackgroundWriter writer;
    for (int i = 2; i <= 20; ++i) writer.Write(own, NumberedSave(i));
  }
  EXPECT_EQ(ReadText(own), NumberedSave(20));
}

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
// A list read from the file is released by the writer's thread once replaced. Were it parsed on
// the main thread, its many small blocks would go back to the main thread's arena (the one
// mallinfo2 tells of), for one of the main thread's next allocations to sweep up at length.
TEST_F(SaveFileTest, AListReadAndReplacedLeavesTheMainThreadsAllocatorNothingToSweep) {
  std::string text = R"({"played": {"type": "string_list", "value": [)";
  // Entries from 10 on have at least 16 characters, so each text is expected to need a block of
  // its own on the heap.
  for (int i = 0; i < 100'000; ++i) text += (i > 0 ? ", \"" : "\"") + std::to_string(i) + ",1700000000.25\"";
  text += "]}}";
  PlaceFile(text);
  text = {};
  ASSERT_TRUE(save::KeyExists("played"));  // the file is read here
  // fsmblks counts the bytes in free fastbin blocks, the small ones malloc keeps aside without
  // merging them.
  const std::size_t before = mallinfo2().fsmblks;
  ASSERT_TRUE(save::SaveStringList("played", {"1,0"}));
  // This wait can return before the old list is released, as the background writer's own test
  // shows, so a second write has to follow.
  ASSERT_TRUE(save::WaitForPendingWrites());
  ASSERT_TRUE(save::SaveInt("n", 1));  // written once the list is released
  ASSERT_TRUE(save::WaitForPendingWrites());
  const std::size_t after = mallinfo2().fsmblks;
  // Nearly 100,000 small blocks would come to well over a million bytes, far beyond the margin
  // allowed here.
  EXPECT_LT(after, before + 100'000) << "bytes left in the main arena's small free blocks";
}
#endif

TEST_F(SaveFileTest, FailedWriteReportsErrorAndKeepsOldFile) {
  save::SaveString("k", "old");
  const std::string before = SavedText();
  {
    // The limit holds for the whole process and so for the writer's thread too. The wait below
    // must stay inside this block, or the write could run after the limit is lifted.
    const NoFileGrowth noGrowth;
    save::SaveString("k", "new");
    EXPECT_FALSE(save::WaitForPendingWrites());
    // SaveRawBytes reports the failure in its own result, whereas the failure of SaveString shows
    // in the wait.
    EXPECT_FALSE(save::SaveRawBytes(Bytes(R"({"k": {"type": "string", "value": "raw"}})")));
  }
  EXPECT_TRUE(log::Contains("Cannot write", log::Level::Error));
  EXPECT_EQ(save::LoadString("k"), "new");  // kept in memory for the next write
  EXPECT_EQ(SavedText(), before);
  EXPECT_EQ(FolderEntries(), Strings{"SaveFile.json"});  // no temporary file left
  // Drops the "new" kept in memory, so the load shows what the disk still holds.
  save::ReloadFromDisk();
  EXPECT_EQ(save::LoadString("k"), "old");
}

TEST_F(SaveFileTest, FailedFolderCreationReportsError) {
  WriteText(root_.path() / "file", "x");
  // The parent of this folder is a regular file, so the folder cannot be created.
  UseFolder(root_.path() / "file" / "data");
  // The save itself returns false here, with no need to wait for the writer.
  EXPECT_FALSE(save::SaveInt("n", 1));
  EXPECT_TRUE(log::Contains("Cannot create", log::Level::Error));
}

TEST_F(SaveFileTest, UnreadableFileThatCannotBeMovedIsNeverOverwritten) {
  if (geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind root";
  PlaceFile("not json");
  // Without write permission on the folder its entries cannot be renamed, though the file can
  // still be read.
  std::filesystem::permissions(base::paths::DataFolder(),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_EQ(save::LoadString("k", "fresh"), "fresh");
  EXPECT_TRUE(log::Contains("could not be moved", log::Level::Error));

  std::filesystem::permissions(base::paths::DataFolder(), std::filesystem::perms::owner_all);
  // The folder is writable again, yet saves must go on being refused, because the file that was
  // never moved aside would be overwritten.
  EXPECT_FALSE(save::SaveString("k", "new"));
  EXPECT_FALSE(save::SaveRawBytes(Bytes(R"({"k": {"type": "string", "value": "raw"}})")));
  EXPECT_EQ(SavedText(), "not json");
}

TEST_F(SaveFileTest, InvalidUtf8IsStoredWithReplacementCharacter) {
  // The literal is split because a hex escape takes every hex digit after it, and "\xffb" would be
  // read as one number too large for a char.
  EXPECT_TRUE(save::SaveString("name",
                               "a\xff"
                               "b"));
  // The second text is the first two bytes of a three-byte character. Each of them is replaced on
  // its own, so two replacement characters are expected below.
  EXPECT_TRUE(save::SaveStringList("list", {"ok", "\xe3\x81"}));
  EXPECT_TRUE(log::Contains("not valid UTF-8", log::Level::Warning));
  for (const char* when : {"in memory", "after restart"}) {
    SCOPED_TRACE(when);
    EXPECT_EQ(save::LoadString("name"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(save::LoadStringList("list"), (Strings{"ok", "\xEF\xBF\xBD\xEF\xBF\xBD"}));
    save::ReloadFromDisk();
  }
}

}  // namespace
