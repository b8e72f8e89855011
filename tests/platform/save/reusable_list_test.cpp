/*
 * Checks that saving a list again reuses the texts already made for its unchanged items, while the
 * file stays byte for byte what a full rewrite would give. The write functions count their calls
 * in textsMade, tables of steps change the lists, and a map kept beside the save gives the
 * expected file. Texts are made on the writer's thread, so counts are compared after
 * WaitForPendingWrites. The last tests do the same for lists read back from disk, where checking
 * the read costs one text per item.
 */
#include "platform/save/reusable_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "base/paths/data_folder.h"
#include "platform/save/save_file.h"
#include "platform/save/save_format.h"
#include "platform/save/utf8.h"
#include "support/scratch_folder.h"

namespace {

namespace save = platform::save;
using Strings = std::vector<std::string>;

// Raised on the thread that makes the texts and read on the test's thread, hence atomic.
std::atomic<int> textsMade = 0;

void Write(const std::string& item, std::string& out) {
  ++textsMade;
  out += item;
}

// In the C locale toupper changes ASCII letters alone, so the bytes of "日本語" pass through as they
// are. The cast to unsigned char is needed because toupper is undefined for negative values other
// than EOF.
void WriteUpper(const std::string& item, std::string& out) {
  ++textsMade;
  for (const char c : item) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// Gives the texts WriteUpper makes, but leaves textsMade alone so that working out the expected
// file does not disturb the count.
Strings Upper(Strings texts) {
  for (auto& text : texts)
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return texts;
}

// SaveUpper saves the list with the other write function, and SavePlain passes finished strings
// with no write function at all.
enum class Do { Save, SaveUpper, SavePlain, DeleteKey, DeleteFile, Reload };

struct Step {
  Do what;
  std::string key = {};
  Strings texts = {};
  int made = -1;  // texts made on the writer's thread for the step; -1: not checked
};

// The counts in the table show how far reuse reaches. It stays within a key: saving kSecond under
// "one" makes 3 texts although "two" holds the same ones. It goes back to the key's last save: a
// list emptied and filled again makes all 8. Items that moved up after a removal are found again,
// hence 0.
struct Case {
  const char* name;
  std::vector<Step> steps;
};

// Eight distinct texts, some of which the file holds in another form: quotes and a newline are
// escaped, and the invalid byte is repaired. kSecond shares none of them.
const Strings kFirst = {"a", "b\"quoted\"", "c\nline", "日本語", "e", "bad\xff", "g", "h"};
const Strings kSecond = {"x", "y", "z"};

Strings With(Strings texts, std::size_t at, std::string text) {
  texts[at] = std::move(text);
  return texts;
}
// `at` must name an existing item, since erasing at the end is undefined.
Strings Without(Strings texts, std::size_t at) {
  texts.erase(texts.begin() + static_cast<long>(at));
  return texts;
}
// Here `at` may equal the size, which appends.
Strings Inserted(Strings texts, std::size_t at, std::string text) {
  texts.insert(texts.begin() + static_cast<long>(at), std::move(text));
  return texts;
}
// `first + count` must not pass the end: Slice(kFirst, 3, 5) takes items 3 to 7, the last of
// eight.
Strings Slice(const Strings& texts, std::size_t first, std::size_t count) {
  return Strings(texts.begin() + static_cast<long>(first), texts.begin() + static_cast<long>(first + count));
}
Strings Reversed(Strings texts) {
  std::reverse(texts.begin(), texts.end());
  return texts;
}
Strings Swapped(Strings texts, std::size_t a, std::size_t b) {
  std::swap(texts[a], texts[b]);
  return texts;
}
Strings Joined(Strings texts, const Strings& more) {
  texts.insert(texts.end(), more.begin(), more.end());
  return texts;
}

// Each case starts from "one" saved with kFirst and "two" with kSecond.
const std::vector<Case> kCases = {
    {"appended", {{Do::Save, "one", Joined(kFirst, {"i", "j"}), 2}}},
    {"changed in the middle", {{Do::Save, "one", With(kFirst, 3, "D"), 1}}},
    {"changed at both ends and between", {{Do::Save, "one", With(With(With(kFirst, 0, "A"), 4, "E"), 7, "H"), 3}}},
    {"changed and appended", {{Do::Save, "one", Joined(With(kFirst, 2, "C"), {"i"}), 2}}},
    {"removed in the middle", {{Do::Save, "one", Without(kFirst, 3), 0}}},
    {"inserted in the middle", {{Do::Save, "one", Inserted(kFirst, 4, "new"), 1}}},
    {"cut at the end", {{Do::Save, "one", Slice(kFirst, 0, 5), 0}}},
    {"cut at the start", {{Do::Save, "one", Slice(kFirst, 3, 5), 0}}},
    {"reversed", {{Do::Save, "one", Reversed(kFirst), 8}}},
    {"two swapped", {{Do::Save, "one", Swapped(kFirst, 1, 6), 2}}},
    {"emptied and filled again", {{Do::Save, "one", {}, 0}, {Do::Save, "one", kFirst, 8}}},
    {"repeated texts",
     {{Do::Save, "one", {"a", "a", "a"}}, {Do::Save, "one", {"a", "a"}, 0}, {Do::Save, "one", {"a", "b", "a"}, 1}}},
    {"unchanged, then saved again after another key",
     {{Do::Save, "one", kFirst, 0}, {Do::Save, "two", Joined(kSecond, {"w"}), 1}, {Do::Save, "one", kFirst, 0}}},
    {"the keys' lists swapped", {{Do::Save, "one", kSecond, 3}, {Do::Save, "two", kFirst, 8}}},
    {"written another way", {{Do::SaveUpper, "one", kFirst, 8}, {Do::Save, "one", kFirst, 8}}},
    {"a plain list in between", {{Do::SavePlain, "one", With(kFirst, 3, "D")}, {Do::Save, "one", kFirst}}},
    {"the key deleted in between", {{Do::DeleteKey, "one"}, {Do::Save, "one", With(kFirst, 3, "D")}}},
    {"the file deleted in between", {{Do::DeleteFile}, {Do::Save, "one", With(kFirst, 5, "F")}}},
    {"read again from disk in between", {{Do::Reload}, {Do::Save, "one", Without(kFirst, 0)}}},
};

// Accepts whatever text it is given, so reading back never fails for want of a valid item.
bool ReadItem(std::string_view text, std::string& item) {
  item = text;
  return true;
}

// Each case starts from kRead on disk, read again, then saved as `texts`.
struct AfterRead {
  const char* name;
  Strings texts;
  int made;  // texts made on the writer's thread
};

// All six are valid UTF-8, so writing an item read back gives the same text the file holds.
const Strings kRead = {"a", "b\"quoted\"", "c\nline", "日本語", "e", "f"};

const std::vector<AfterRead> kAfterRead = {
    {"unchanged", kRead, 0},
    {"appended", Joined(kRead, {"g"}), 1},
    {"changed in the middle", With(kRead, 2, "C"), 1},
    {"removed in the middle", Without(kRead, 3), 0},
    {"emptied", {}, 0},
};

class SavedListReuse : public testing::Test {
 protected:
  void SetUp() override {
    // With an empty root the data folder would become the relative path "data" in the working
    // directory.
    ASSERT_FALSE(root_.path().empty());
    base::paths::SetDataFolder(root_.path() / "data");
    save::ReloadFromDisk();
  }
  void TearDown() override {
    save::WaitForPendingWrites();  // the writer may log
    base::paths::ResetDataFolder();
    save::ReloadFromDisk();
  }

  // Does `step` as the game would and to `stored`, which holds what each key should hold.
  static void Apply(const Step& step, std::map<std::string, Strings>& stored) {
    // Copies the step's texts into a shared list, so that the writer's thread can still read them
    // after a temporary Step is gone.
    const auto list = [&](auto write) {
      return std::make_shared<save::ReusableListOf<std::string>>(std::make_shared<const Strings>(step.texts), write);
    };
    switch (step.what) {
      case Do::Save:
        save::SaveBatch().StringList(step.key, list(&Write)).Save();
        stored[step.key] = step.texts;
        break;
      case Do::SaveUpper:
        save::SaveBatch().StringList(step.key, list(&WriteUpper)).Save();
        stored[step.key] = Upper(step.texts);
        break;
      case Do::SavePlain:
        save::SaveStringList(step.key, step.texts);
        stored[step.key] = step.texts;
        break;
      case Do::DeleteKey:
        save::DeleteKey(step.key);
        stored.erase(step.key);
        break;
      case Do::DeleteFile:
        save::DeleteFile();
        stored.clear();
        break;
      // `stored` is left as it is, since a reload must not lose anything saved before it.
      case Do::Reload: save::ReloadFromDisk(); break;
    }
  }

  // The file's text made whole from `stored`, each text repaired as a save repairs it.
  static std::string FullText(const std::map<std::string, Strings>& stored) {
    nlohmann::json table = nlohmann::json::object();
    for (const auto& [key, texts] : stored) {
      nlohmann::json list = nlohmann::json::array();
      for (const auto& text : texts) list.push_back(save::RepairedUtf8(text).value_or(text));
      table[key] = save::MakeEntry(save::kStringListType, std::move(list));
    }
    return save::DumpSave(table);
  }

  ScratchFolder root_;
};

}  // namespace

TEST_F(SavedListReuse, FileIsTheWholeFormatAfterEverySave) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Drops what the case before it left, so that its lists offer nothing to reuse.
    save::DeleteFile();
    std::map<std::string, Strings> stored;
    std::vector<Step> steps = {{Do::Save, "one", kFirst}, {Do::Save, "two", kSecond}};
    steps.insert(steps.end(), c.steps.begin(), c.steps.end());
    for (std::size_t i = 0; i < steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      // Reset for each step, so the count covers that step's save and not the two that set the
      // case up.
      textsMade = 0;
      Apply(steps[i], stored);
      ASSERT_TRUE(save::WaitForPendingWrites());
      // After DeleteFile there is no file, whereas FullText of an empty map still gives an empty
      // table.
      if (steps[i].what == Do::DeleteFile || steps[i].what == Do::Reload) continue;
      EXPECT_EQ(ReadText(save::SaveFilePath()), FullText(stored));
      if (steps[i].made >= 0) {
        EXPECT_EQ(textsMade, steps[i].made);
      }
    }
    save::ReloadFromDisk();
    // Sizes are compared and not texts, because the invalid byte in kFirst comes back repaired.
    for (const auto& [key, texts] : stored) EXPECT_EQ(save::LoadStringList(key).size(), texts.size()) << key;
  }
}

// Saves that outrun the writer give way to newer ones, whose texts are never made.
TEST_F(SavedListReuse, FileIsTheWholeFormatWhenSavesOutrunTheWriter) {
  std::map<std::string, Strings> stored;
  Apply({Do::Save, "one", kFirst}, stored);
  ASSERT_TRUE(save::WaitForPendingWrites());
  // `stored` carries over from case to case, so the file must end up with the last list saved
  // under each key.
  for (const Case& c : kCases)
    for (const Step& step : c.steps)
      if (step.what != Do::DeleteFile && step.what != Do::Reload) Apply(step, stored);
  ASSERT_TRUE(save::WaitForPendingWrites());
  EXPECT_EQ(ReadText(save::SaveFilePath()), FullText(stored));
}

TEST_F(SavedListReuse, ListIsReadBackInMemoryWithBadBytesRepaired) {
  const auto texts = std::make_shared<const Strings>(Strings{"a", "bad\xff"});
  save::SaveBatch().StringList("one", std::make_shared<save::ReusableListOf<std::string>>(texts, &Write)).Save();
  // There is no wait before this load, so the list must be available whether or not the writer has
  // reached it.
  EXPECT_EQ(save::LoadStringList("one"), (Strings{"a", "bad\xEF\xBF\xBD"}));
}

// Reading back checks each text read by making it again: one text made per entry on disk.
TEST_F(SavedListReuse, FirstSaveAfterAReadCopiesTheTextsTheFileHolds) {
  // Set before the file is read, so that this key's texts are turned back into items. The key
  // "other" has no such setting, and its three texts add nothing to the count.
  save::ReadBackAs<std::string>("read back", &ReadItem, &Write);
  for (const AfterRead& c : kAfterRead) {
    // When no background read was started, the save itself has to read the file, and reuse must
    // work just the same.
    for (const bool inBackground : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (inBackground ? ", read in the background" : ""));
      save::DeleteFile();
      std::map<std::string, Strings> stored;
      Apply({Do::Save, "read back", kRead}, stored);
      Apply({Do::Save, "other", kSecond}, stored);
      ASSERT_TRUE(save::WaitForPendingWrites());
      save::ReloadFromDisk();
      if (inBackground) save::ReadInBackground();
      textsMade = 0;
      Apply({Do::Save, "read back", c.texts}, stored);
      ASSERT_TRUE(save::WaitForPendingWrites());
      EXPECT_EQ(ReadText(save::SaveFilePath()), FullText(stored));
      // The six texts of kRead are made once to check the read, so "appended" expects 6 + 1 = 7
      // and "unchanged" expects 6.
      EXPECT_EQ(textsMade, static_cast<int>(kRead.size()) + c.made);
    }
  }
}

// Texts on disk that the list's writer would not make are never copied.
TEST_F(SavedListReuse, TextsReadBackThatTheWriterMakesOtherwiseAreMadeAgain) {
  save::ReadBackAs<std::string>("read upper", &ReadItem, &WriteUpper);
  // Saved as plain strings, so the file holds the lower-case texts, which differ from what
  // WriteUpper makes.
  save::SaveStringList("read upper", kRead);
  ASSERT_TRUE(save::WaitForPendingWrites());
  save::ReloadFromDisk();
  save::ReadInBackground();
  textsMade = 0;
  save::SaveBatch()
      .StringList("read upper", std::make_shared<save::ReusableListOf<std::string>>(
                                    std::make_shared<const Strings>(kRead), &WriteUpper))
      .Save();
  ASSERT_TRUE(save::WaitForPendingWrites());
  EXPECT_EQ(ReadText(save::SaveFilePath()), FullText({{"read upper", Upper(kRead)}}));
  // Only "日本語" is its own upper case: its text is copied.
  EXPECT_EQ(textsMade, static_cast<int>(kRead.size() + kRead.size() - 1));
}
