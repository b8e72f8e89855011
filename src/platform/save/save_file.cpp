#include "platform/save/save_file.h"

#include <algorithm>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "base/log/log.h"
#include "base/paths/data_folder.h"
#include "base/reset/global_reset.h"
#include "platform/save/atomic_file.h"
#include "platform/save/background_writer.h"
#include "platform/save/save_format.h"
#include "platform/save/save_text.h"
#include "platform/save/stored_entry.h"
#include "platform/save/utf8.h"

namespace platform::save {
namespace {

using Json = nlohmann::json;
using Entries = std::map<std::string, std::shared_ptr<const StoredEntry>>;
using MadeLists = std::map<std::string, std::shared_ptr<const StoredEntry>>;

// The reusable lists of the text the writer's thread made last, by key; only that thread uses
// them. After a read they start as the file's lists, read back on a thread of their own.
struct Made {
  MadeLists lists;
  std::future<MadeLists> read;  // taken by the first text made
};

struct State {
  bool loaded = false;
  std::filesystem::path file;  // the file `entries` came from
  Entries entries;             // in the order of the file: sorted by key
  // Replaced entries, released by the writer's thread with the next write (a long list takes
  // a while to free).
  std::vector<std::shared_ptr<const StoredEntry>> replaced;
  std::shared_ptr<Made> made = std::make_shared<Made>();
  // Set when an unreadable file could not be moved aside: it is never overwritten.
  bool writesRefused = false;
};

State& Current() {
  static State state;
  return state;
}

// The first free name of the form "<file>.unreadable-<n>".
std::filesystem::path AsideName(const std::filesystem::path& file) {
  for (int n = 1;; ++n) {
    std::filesystem::path aside = file;
    aside += ".unreadable-" + std::to_string(n);
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) return aside;
  }
}

void MoveAside(State& state, const std::string& problem) {
  const std::filesystem::path aside = AsideName(state.file);
  std::error_code ec;
  std::filesystem::rename(state.file, aside, ec);
  if (ec) {
    state.writesRefused = true;
    base::log::Error("[SaveFile] " + state.file.string() + " is unreadable (" + problem +
                     ") and could not be moved to " + aside.string() + " (" + ec.message() +
                     "); starting with an empty save that will not be written");
    return;
  }
  base::log::Error("[SaveFile] " + state.file.string() + " is unreadable (" + problem + "); moved it to " +
                   aside.string() + " and started with an empty save");
}

Entries EntriesOf(Json table) {
  Entries entries;
  for (auto& [key, entry] : table.items()) entries.emplace(key, StoredEntry::Known(key, std::move(entry)));
  return entries;
}

// A file read and parsed, not yet held in memory.
struct ReadFile {
  ReadStatus status = ReadStatus::Missing;
  std::string problem;  // why the file is unreadable
  Entries entries;
};

ReadFile Read(const std::filesystem::path& file) {
  RemoveLeftoverTemporaries(file);
  FileContents contents = ReadWholeFile(file, kMaxSaveFileBytes);
  ReadFile read{contents.status, std::move(contents.error), {}};
  if (contents.status != ReadStatus::Ok) return read;
  ParsedSave parsed = ParseSaveText(contents.bytes);
  if (!parsed.valid) {
    read.status = ReadStatus::Failed;
    read.problem = std::move(parsed.problem);
    return read;
  }
  read.entries = EntriesOf(std::move(parsed.data));
  return read;
}

// Read as above on a thread of its own, whose allocations the allocator keeps apart from the
// calling thread's: a large parse released later (on the writer's thread) is then never swept up
// by an allocation of the main thread.
ReadFile ReadApart(const std::filesystem::path& file) {
  return std::async(std::launch::async, [&file] { return Read(file); }).get();
}

struct ListReaders {
  std::mutex mutex;
  std::map<std::string, ListReader> byKey;
};

ListReaders& Readers() {
  static ListReaders readers;
  return readers;
}

bool HasListToReadBack(const Entries& entries) {
  ListReaders& readers = Readers();
  std::lock_guard lock(readers.mutex);
  return std::any_of(readers.byKey.begin(), readers.byKey.end(),
                     [&](const auto& reader) { return entries.contains(reader.first); });
}

// The lists of `entries` whose keys are read back, each with its member as the file holds it.
MadeLists ReadBack(const Entries& entries) {
  std::map<std::string, ListReader> readers;
  {
    std::lock_guard lock(Readers().mutex);
    readers = Readers().byKey;
  }
  MadeLists lists;
  for (const auto& [key, reader] : readers) {
    const auto found = entries.find(key);
    if (found == entries.end()) continue;
    const Json* value = ValueOf(found->second->Entry(), kStringListType);
    if (value == nullptr) continue;
    std::vector<std::string_view> texts;
    texts.reserve(value->size());
    ListMember member(key);
    for (const Json& item : *value) {
      const std::string& text = item.get_ref<const std::string&>();
      texts.push_back(text);
      member.Add(text);
    }
    lists.emplace(key, StoredEntry::Made(key, reader(texts), member.Finish()));
  }
  return lists;
}

// ReadBack on a thread of its own; nothing when no key is read back.
std::future<MadeLists> ReadBackInBackground(const Entries& entries) {
  if (!HasListToReadBack(entries)) return {};
  return std::async(std::launch::async, [entries] { return ReadBack(entries); });
}

struct Preload {
  std::filesystem::path file;
  std::future<ReadFile> read;
  std::future<MadeLists> lists;  // read back by the same thread once `read` is ready
};

// A preloaded read taken.
struct Taken {
  ReadFile read;
  std::future<MadeLists> lists;
};

std::optional<Preload>& Preloaded() {
  static std::optional<Preload> preload;
  return preload;
}

// The preloaded read of `file`, waited for; nullopt when none was started for it. A preload of
// another file is dropped.
std::optional<Taken> TakePreloaded(const std::filesystem::path& file) {
  std::optional<Preload>& preload = Preloaded();
  if (!preload) return std::nullopt;
  std::optional<Taken> taken;
  if (preload->file == file) taken = Taken{preload->read.get(), std::move(preload->lists)};
  preload.reset();
  return taken;
}

State& Loaded() {
  State& state = Current();
  std::filesystem::path file = SaveFilePath();
  if (state.loaded && state.file == file) return state;

  SaveWriter().Wait();  // what is read is what was saved last
  state = State{};
  state.loaded = true;
  state.file = std::move(file);
  std::optional<Taken> preloaded = TakePreloaded(state.file);
  ReadFile read = preloaded ? std::move(preloaded->read) : ReadApart(state.file);
  if (read.status == ReadStatus::Failed) {
    MoveAside(state, read.problem);
    return state;
  }
  state.entries = std::move(read.entries);
  state.made->read = preloaded ? std::move(preloaded->lists) : ReadBackInBackground(state.entries);
  return state;
}

bool CanWrite(const State& state) {
  if (state.writesRefused) {
    base::log::Error("[SaveFile] Not writing " + state.file.string() + ": the unreadable file there is kept");
    return false;
  }
  return base::paths::CreateDataFolder();
}

// The file's text of `entries`. A reusable list copies what it can from its key's list in `made`,
// which then holds the reusable lists of this text; those it held are let go here.
std::string TextOf(const std::vector<std::shared_ptr<const StoredEntry>>& entries, Made& made) {
  if (made.read.valid()) made.lists = made.read.get();
  std::vector<const std::string*> members;
  members.reserve(entries.size());
  MadeLists nowMade;
  for (const auto& entry : entries) {
    const auto last = made.lists.find(entry->Key());
    members.push_back(&entry->Member(last != made.lists.end() ? last->second.get() : nullptr));
    if (entry->IsReusable()) nowMade.emplace(entry->Key(), entry);
  }
  made.lists.swap(nowMade);
  return FileText(members);
}

// Hands the writer the table as it stands; its text is made on the writer's thread.
bool WriteFile(State& state) {
  if (!CanWrite(state)) return false;
  std::vector<std::shared_ptr<const StoredEntry>> entries;
  entries.reserve(state.entries.size());
  for (const auto& [key, entry] : state.entries) entries.push_back(entry);
  SaveWriter().Write(state.file, [entries = std::move(entries), replaced = std::move(state.replaced),
                                  made = state.made] { return TextOf(entries, *made); });
  return true;
}

std::string ValidText(const std::string& text, const std::string& key) {
  if (auto repaired = RepairedUtf8(text)) {
    base::log::Warning("[SaveFile] Text for key \"" + RepairedUtf8(key).value_or(key) +
                       "\" is not valid UTF-8; bad bytes stored as U+FFFD");
    return std::move(*repaired);
  }
  return text;
}

void Replace(State& state, const std::string& key, std::shared_ptr<const StoredEntry> entry) {
  auto& stored = state.entries[key];
  if (stored) state.replaced.push_back(std::move(stored));
  stored = std::move(entry);
}

void Put(State& state, const std::string& key, std::string_view type, Json value) {
  std::string validKey = ValidText(key, key);
  Replace(state, validKey, StoredEntry::Known(validKey, MakeEntry(type, std::move(value))));
}

Json ValidList(const std::string& key, const std::vector<std::string>& values) {
  Json list = Json::array();
  for (const std::string& value : values) list.push_back(ValidText(value, key));
  return list;
}

bool Store(const std::string& key, std::string_view type, Json value) {
  State& state = Loaded();
  Put(state, key, type, std::move(value));
  return WriteFile(state);
}

// The value stored under `key` with `type`; nullptr when the key is missing or holds another type.
const Json* Find(const std::string& key, std::string_view type) {
  const Entries& entries = Loaded().entries;
  const auto found = entries.find(key);
  if (found == entries.end()) return nullptr;
  const Json& entry = found->second->Entry();
  const Json* value = ValueOf(entry, type);
  if (value == nullptr)
    base::log::Warning("[SaveFile] Key \"" + key + "\" holds " + std::string(TypeOf(entry)) + ", not " +
                       std::string(type) + "; using the default");
  return value;
}

}  // namespace

std::filesystem::path SaveFilePath() { return base::paths::DataFolder() / kSaveFileName; }

void ReadInBackground() {
  const std::filesystem::path file = SaveFilePath();
  if (Current().loaded && Current().file == file) return;
  TakePreloaded({});
  std::promise<ReadFile> read;
  Preload preload{file, read.get_future(), {}};
  // The lists are read back after the read is handed over, so the load never waits for them.
  preload.lists = std::async(std::launch::async, [file, read = std::move(read)]() mutable {
    Entries entries;
    try {
      ReadFile done = Read(file);
      entries = done.entries;
      read.set_value(std::move(done));
    } catch (...) {
      read.set_exception(std::current_exception());
      return MadeLists{};
    }
    return ReadBack(entries);
  });
  Preloaded() = std::move(preload);
}

void ReadBackWith(const std::string& key, ListReader reader) {
  std::lock_guard lock(Readers().mutex);
  Readers().byKey[key] = std::move(reader);
}

std::shared_ptr<const void> StoredToken(const std::string& key) {
  const Entries& entries = Loaded().entries;
  const auto found = entries.find(key);
  return found != entries.end() ? found->second : nullptr;
}

bool SaveString(const std::string& key, const std::string& value) {
  return Store(key, kStringType, ValidText(value, key));
}

bool SaveStringList(const std::string& key, const std::vector<std::string>& values) {
  return Store(key, kStringListType, ValidList(key, values));
}

SaveBatch& SaveBatch::String(const std::string& key, const std::string& value) {
  strings_.emplace_back(key, value);
  return *this;
}

SaveBatch& SaveBatch::StringList(const std::string& key, std::vector<std::string> values) {
  lists_.emplace_back(key, std::move(values));
  return *this;
}

SaveBatch& SaveBatch::StringList(const std::string& key, TextList texts) {
  madeLists_.emplace_back(key, std::move(texts));
  return *this;
}

SaveBatch& SaveBatch::StringList(const std::string& key, std::shared_ptr<const ReusableList> list) {
  reusableLists_.emplace_back(key, std::move(list));
  return *this;
}

bool SaveBatch::Save() const {
  State& state = Loaded();
  for (const auto& [key, value] : strings_) Put(state, key, kStringType, ValidText(value, key));
  for (const auto& [key, values] : lists_) Put(state, key, kStringListType, ValidList(key, values));
  for (const auto& [key, texts] : madeLists_) {
    std::string validKey = ValidText(key, key);
    Replace(state, validKey, StoredEntry::Listed(validKey, texts));
  }
  for (const auto& [key, list] : reusableLists_) {
    std::string validKey = ValidText(key, key);
    Replace(state, validKey, StoredEntry::Reusing(validKey, list));
  }
  return WriteFile(state);
}

bool SaveInt(const std::string& key, int value) { return Store(key, kIntType, value); }

bool SaveBool(const std::string& key, bool value) { return Store(key, kBoolType, value); }

std::string LoadString(const std::string& key, const std::string& defaultValue) {
  const Json* value = Find(key, kStringType);
  return value != nullptr ? *value->get_ptr<const Json::string_t*>() : defaultValue;
}

std::vector<std::string> LoadStringList(const std::string& key, const std::vector<std::string>& defaultValue) {
  const Json* value = Find(key, kStringListType);
  if (value == nullptr) return defaultValue;
  std::vector<std::string> list;
  list.reserve(value->size());
  for (const Json& item : *value) list.push_back(*item.get_ptr<const Json::string_t*>());
  return list;
}

std::vector<std::string> LoadStringListHead(const std::string& key, std::size_t maxCount, std::size_t& storedCount) {
  const Json* value = Find(key, kStringListType);
  storedCount = value != nullptr ? value->size() : 0;
  const std::size_t count = std::min(storedCount, maxCount);
  std::vector<std::string> list;
  list.reserve(count);
  for (std::size_t i = 0; i < count; ++i) list.push_back(*(*value)[i].get_ptr<const Json::string_t*>());
  return list;
}

int LoadInt(const std::string& key, int defaultValue) {
  const Json* value = Find(key, kIntType);
  return value != nullptr ? static_cast<int>(value->get<std::int64_t>()) : defaultValue;
}

bool LoadBool(const std::string& key, bool defaultValue) {
  const Json* value = Find(key, kBoolType);
  return value != nullptr ? *value->get_ptr<const Json::boolean_t*>() : defaultValue;
}

bool KeyExists(const std::string& key) { return Loaded().entries.contains(key); }

bool DeleteKey(const std::string& key) {
  State& state = Loaded();
  const auto found = state.entries.find(key);
  if (found == state.entries.end()) return true;
  state.replaced.push_back(std::move(found->second));
  state.entries.erase(found);
  return WriteFile(state);
}

bool DeleteFile() {
  const std::filesystem::path file = SaveFilePath();
  SaveWriter().Wait();
  TakePreloaded({});
  Current() = State{};
  std::error_code ec;
  std::filesystem::remove(file, ec);
  if (ec) {
    base::log::Error("[SaveFile] Cannot delete " + file.string() + ": " + ec.message());
    return false;
  }
  return true;
}

bool DeleteFileAndCopies() {
  const std::filesystem::path file = SaveFilePath();
  bool removedAll = DeleteFile();
  const std::string prefix = file.filename().string() + ".";
  std::vector<std::filesystem::path> copies;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code statusError;
    const auto status = it->symlink_status(statusError);
    if (it->path().filename().string().starts_with(prefix) && !std::filesystem::is_directory(status))
      copies.push_back(it->path());
  }
  if (ec && ec != std::errc::no_such_file_or_directory) {
    base::log::Error("[SaveFile] Cannot list " + file.parent_path().string() + ": " + ec.message());
    removedAll = false;
  }
  for (const auto& copy : copies) {
    std::filesystem::remove(copy, ec);
    if (ec) {
      base::log::Error("[SaveFile] Cannot delete " + copy.string() + ": " + ec.message());
      removedAll = false;
    }
  }
  return removedAll;
}

std::vector<std::uint8_t> LoadRawBytes() {
  const State& state = Loaded();
  SaveWriter().Wait();
  const FileContents contents = ReadWholeFile(state.file, kMaxSaveFileBytes);
  if (contents.status == ReadStatus::Failed)
    base::log::Error("[SaveFile] Cannot read " + state.file.string() + ": " + contents.error);
  return std::vector<std::uint8_t>(contents.bytes.begin(), contents.bytes.end());
}

bool SaveRawBytes(const std::vector<std::uint8_t>& bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  ParsedSave parsed;
  if (bytes.size() > kMaxSaveFileBytes)
    parsed.problem = "larger than " + std::to_string(kMaxSaveFileBytes) + " bytes";
  else
    parsed = ParseSaveText(text);
  State& state = Loaded();
  if (!parsed.valid) {
    base::log::Error("[SaveFile] Refused save data of " + std::to_string(bytes.size()) + " bytes (" + parsed.problem +
                     "); " + state.file.string() + " is kept");
    return false;
  }
  if (!CanWrite(state)) return false;
  SaveWriter().Wait();
  if (!WriteFileAtomically(state.file, text)) return false;
  state.entries = EntriesOf(std::move(parsed.data));
  return true;
}

bool WaitForPendingWrites() { return SaveWriter().Wait(); }

void ReloadFromDisk() {
  TakePreloaded({});
  Current() = State{};
}

}  // namespace platform::save

namespace {
const base::GlobalReset kReset{base::ResetPhase::State, [] { platform::save::ReloadFromDisk(); }};
}  // namespace
