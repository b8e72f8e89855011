#pragma once

// The game's local key-value save: one default save file in the data folder.
//
// The file is read once, at the first call, and held in memory; every save call
// writes the whole file again, atomically, on a background thread in the order of
// the calls (a write not started yet gives way to a newer one). The file's text is
// made on that thread too, each key's part of it only once per value (a reusable list saved
// again copies the parts of its unchanged entries, and a list read back as the file is read
// copies those of the file at its first save). The memory follows the data folder:
// after SetDataFolder the next call reads the file of the new folder. Reading it
// first removes the temporary files that killed writers left beside it.
// A file that exists but cannot be read or parsed, or is larger than
// kMaxSaveFileBytes, is moved aside, with an error logged, and the game starts
// with an empty save.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/save/reusable_list.h"
#include "platform/save/stored_entry.h"

namespace platform::save {

inline constexpr const char* kSaveFileName = "SaveFile.json";
// Far above any real save.
inline constexpr std::size_t kMaxSaveFileBytes = std::size_t{64} << 20;

std::filesystem::path SaveFilePath();

// Starts reading and parsing the file of the data folder on a thread of its own; the first call
// that needs the file waits for that read instead of reading it on the calling thread. Nothing
// when the file is held in memory already.
void ReadInBackground();

// Reads back a string list stored under `key` into the entries of a list that is saved reusing
// texts, off the main thread as the file is read, so the first save of the key after a read
// copies the texts, as the file holds them, of its entries that are the same.
using ListReader = std::function<std::shared_ptr<const ReusableList>(const std::vector<std::string_view>& texts)>;
void ReadBackWith(const std::string& key, ListReader reader);
// As above, with items of ReusableListOf<Item, Equal> read by `read` and written by `write`, the
// functions the key's saves use.
template <class Item, class Equal = std::equal_to<>>
void ReadBackAs(const std::string& key, typename ReusableListOf<Item, Equal>::Read read,
                typename ReusableListOf<Item, Equal>::Write write) {
  ReadBackWith(key, [read, write](const std::vector<std::string_view>& texts) -> std::shared_ptr<const ReusableList> {
    return ReusableListOf<Item, Equal>::ReadBack(texts, read, write);
  });
}

// Each save stores the value in memory and hands the file's new bytes to the
// writer; false (with an error logged) when the file cannot be written. A write that
// fails later on the writer's thread is logged as an error and reported by
// WaitForPendingWrites. The value stays in memory and goes to disk with the next
// successful write. Text that is not valid UTF-8 is stored with U+FFFD
// in place of the bad bytes, with a warning.
bool SaveString(const std::string& key, const std::string& value);
bool SaveStringList(const std::string& key, const std::vector<std::string>& values);
bool SaveInt(const std::string& key, int value);
bool SaveBool(const std::string& key, bool value);

// Several keys stored together with one write of the file.
class SaveBatch {
 public:
  SaveBatch& String(const std::string& key, const std::string& value);
  SaveBatch& StringList(const std::string& key, std::vector<std::string> values);
  // A list whose texts are made on the writer's thread as it writes the file (and again on
  // the main thread if the key is read before the file is next loaded), so a long list costs
  // the caller only what `texts` holds: it must own what it reads and never change it.
  SaveBatch& StringList(const std::string& key, TextList texts);
  // As above, with the texts of entries that are the same as in the file's text made last for
  // `key` copied from it instead of made again.
  SaveBatch& StringList(const std::string& key, std::shared_ptr<const ReusableList> list);
  // Stores every key in memory, then writes the file once as each save above does.
  bool Save() const;

 private:
  std::vector<std::pair<std::string, std::string>> strings_;
  std::vector<std::pair<std::string, std::vector<std::string>>> lists_;
  std::vector<std::pair<std::string, TextList>> madeLists_;
  std::vector<std::pair<std::string, std::shared_ptr<const ReusableList>>> reusableLists_;
};

// Blocks until every save handed over is on disk; false when any write since the
// last wait failed. Reading the raw bytes, deleting the file and quitting wait too.
bool WaitForPendingWrites();

// A missing key, or a key stored with another type (logged as a warning), gives the default.
std::string LoadString(const std::string& key, const std::string& defaultValue = "");
std::vector<std::string> LoadStringList(const std::string& key, const std::vector<std::string>& defaultValue = {});
// The first `maxCount` strings of the list under `key`, with `storedCount` set to the length of
// the whole list; the rest is not copied. A missing key or another type gives an empty list.
std::vector<std::string> LoadStringListHead(const std::string& key, std::size_t maxCount, std::size_t& storedCount);
int LoadInt(const std::string& key, int defaultValue = 0);
bool LoadBool(const std::string& key, bool defaultValue = false);

bool KeyExists(const std::string& key);
// Stands for the value stored under `key`: the same while that value is held, another once the
// key is saved again or the file read again; nullptr for a missing key.
std::shared_ptr<const void> StoredToken(const std::string& key);
// Removes the key and writes the file (nothing is written for a missing key).
bool DeleteKey(const std::string& key);

// Removes the file and forgets what is held in memory.
bool DeleteFile();
// As DeleteFile, and removes every copy kept beside the file as well: each entry other than a
// folder whose name starts with "<file>." (unreadable files moved aside, saves kept before a
// transfer, a killed writer's temporaries). Links are removed, never followed. False, with an
// error logged, when something could not be removed.
bool DeleteFileAndCopies();

// The whole file as it is on disk; empty when there is none.
std::vector<std::uint8_t> LoadRawBytes();
// Replaces the whole file with `bytes` (a save file from another device) and
// holds its contents in memory. Bytes that are not a valid save file, or more
// than kMaxSaveFileBytes, are refused with an error logged, and the old file stays.
bool SaveRawBytes(const std::vector<std::uint8_t>& bytes);

// Forgets what is held in memory: the next call reads the file again.
void ReloadFromDisk();

}  // namespace platform::save
