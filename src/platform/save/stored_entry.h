#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/save/reusable_list.h"
#include "platform/save/save_text.h"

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
  // As Listed, from a list whose member text reuses that of an earlier list of the key.
  static std::shared_ptr<const StoredEntry> Reusing(std::string key, std::shared_ptr<const ReusableList> list);
  // As Reusing, with the member `member` made already: the text of `list`'s entries.
  static std::shared_ptr<const StoredEntry> Made(std::string key, std::shared_ptr<const ReusableList> list,
                                                 MemberText member);

  StoredEntry(std::string key, nlohmann::json entry, TextList texts, std::shared_ptr<const ReusableList> list);

  const std::string& Key() const { return key_; }
  bool IsReusable() const { return list_ != nullptr; }

  const nlohmann::json& Entry() const;
  // The entry as a member of the file's table. When this entry is reusable and its member not
  // made yet, the texts of `lastMade`, the same key's entry whose member was made last (on this
  // thread), are copied for its entries that are the same.
  const std::string& Member(const StoredEntry* lastMade = nullptr) const;

 private:
  // Calls `add` with each text of the list, repaired where needed.
  void EachValidText(const std::function<void(std::string_view)>& add) const;
  std::string_view Valid(std::string_view text, std::string& repaired) const;
  MemberText ReusedMember(const StoredEntry* lastMade) const;

  std::string key_;
  TextList texts_;
  std::shared_ptr<const ReusableList> list_;
  mutable std::once_flag entryMade_;
  mutable nlohmann::json entry_;
  mutable std::once_flag memberMade_;
  mutable MemberText member_;
  mutable std::atomic<bool> warned_ = false;
};

}  // namespace platform::save
