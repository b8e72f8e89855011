#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform::save {

// Hands each text of a list to `add`, in order.
using TextList = std::function<void(const std::function<void(std::string_view)>& add)>;

// One key's entry of the save file, never changed once made: a new value is a new entry. Its
// JSON and its member text of the file are each made once, on first use, on whichever thread
// asks (the writer's or the main thread), so an entry can be shared between them.
class StoredEntry {
 public:
  // An entry ({"type": ..., "value": ...}) known now.
  static std::shared_ptr<const StoredEntry> Known(std::string key, nlohmann::json entry);
  // A string list whose texts are made only when the file is written or the key is read.
  // Texts that are not valid UTF-8 are stored with U+FFFD in place of the bad bytes, with a
  // warning.
  static std::shared_ptr<const StoredEntry> Listed(std::string key, TextList texts);

  StoredEntry(std::string key, nlohmann::json entry, TextList texts);

  const nlohmann::json& Entry() const;
  // The entry as a member of the file's table.
  const std::string& Member() const;

 private:
  // Calls `add` with each text of the list, repaired where needed.
  void EachValidText(const std::function<void(std::string_view)>& add) const;

  std::string key_;
  TextList texts_;
  mutable std::once_flag entryMade_;
  mutable nlohmann::json entry_;
  mutable std::once_flag memberMade_;
  mutable std::string member_;
  mutable std::atomic<bool> warned_ = false;
};

}  // namespace platform::save
