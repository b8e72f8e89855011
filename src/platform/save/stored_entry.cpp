#include "platform/save/stored_entry.h"

#include <utility>

#include "platform/log/log.h"
#include "platform/save/save_format.h"
#include "platform/save/save_text.h"
#include "platform/save/utf8.h"

namespace platform::save {

std::shared_ptr<const StoredEntry> StoredEntry::Known(std::string key, nlohmann::json entry) {
  return std::make_shared<const StoredEntry>(std::move(key), std::move(entry), nullptr);
}

std::shared_ptr<const StoredEntry> StoredEntry::Listed(std::string key, TextList texts) {
  return std::make_shared<const StoredEntry>(std::move(key), nullptr, std::move(texts));
}

StoredEntry::StoredEntry(std::string key, nlohmann::json entry, TextList texts)
    : key_(std::move(key)), texts_(std::move(texts)), entry_(std::move(entry)) {}

void StoredEntry::EachValidText(const std::function<void(std::string_view)>& add) const {
  texts_([&](std::string_view text) {
    auto repaired = RepairedUtf8(text);
    if (!repaired) {
      add(text);
      return;
    }
    if (!warned_.exchange(true))
      log::Warning("[SaveFile] Text for key \"" + key_ + "\" is not valid UTF-8; bad bytes stored as U+FFFD");
    add(*repaired);
  });
}

const nlohmann::json& StoredEntry::Entry() const {
  std::call_once(entryMade_, [this] {
    if (!texts_) return;
    nlohmann::json list = nlohmann::json::array();
    EachValidText([&](std::string_view text) { list.push_back(std::string(text)); });
    entry_ = MakeEntry(kStringListType, std::move(list));
  });
  return entry_;
}

const std::string& StoredEntry::Member() const {
  std::call_once(memberMade_, [this] {
    if (!texts_) {
      member_ = EntryMember(key_, entry_);
      return;
    }
    ListMember list(key_);
    EachValidText([&](std::string_view text) { list.Add(text); });
    member_ = list.Finish();
  });
  return member_;
}

}  // namespace platform::save
