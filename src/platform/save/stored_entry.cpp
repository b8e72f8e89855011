/*
 * Holds one key's saved value in up to three forms: finished JSON, a source of texts, or a list
 * that can share work with an earlier one. The factories fill the forms they have and leave the
 * others null; Entry and Member look at which are set to choose how to build. Each result is built
 * under its own once_flag, so threads that ask together wait for one build and then read the same
 * object. List texts pass through Valid on their way into either result.
 */
#include "platform/save/stored_entry.h"

#include <utility>

#include "base/log/log.h"
#include "platform/save/save_format.h"
#include "platform/save/utf8.h"

namespace platform::save {

std::shared_ptr<const StoredEntry> StoredEntry::Known(std::string key, nlohmann::json entry) {
  return std::make_shared<const StoredEntry>(std::move(key), std::move(entry), nullptr, nullptr);
}

std::shared_ptr<const StoredEntry> StoredEntry::Listed(std::string key, TextList texts) {
  return std::make_shared<const StoredEntry>(std::move(key), nullptr, std::move(texts), nullptr);
}

std::shared_ptr<const StoredEntry> StoredEntry::Reusing(std::string key, std::shared_ptr<const ReusableList> list) {
  // The lambda holds its own reference to the list, so moving `list` into the constructor below
  // leaves it intact.
  TextList texts = [list](const auto& add) {
    std::string text;
    for (std::size_t i = 0; i < list->Size(); ++i) {
      text.clear();
      list->AppendText(i, text);
      add(text);
    }
  };
  return std::make_shared<const StoredEntry>(std::move(key), nullptr, std::move(texts), std::move(list));
}

std::shared_ptr<const StoredEntry> StoredEntry::Made(std::string key, std::shared_ptr<const ReusableList> list,
                                                     MemberText member) {
  auto entry = std::make_shared<StoredEntry>(std::move(key), nullptr, nullptr, std::move(list));
  // Uses up the flag, so that a later Member call returns this text instead of building one.
  std::call_once(entry->memberMade_, [&] { entry->member_ = std::move(member); });
  return entry;
}

StoredEntry::StoredEntry(std::string key, nlohmann::json entry, TextList texts,
                         std::shared_ptr<const ReusableList> list)
    : key_(std::move(key)), texts_(std::move(texts)), list_(std::move(list)), entry_(std::move(entry)) {}

// The result views either `text` or `repaired`, so it holds only until `repaired` is next written.
std::string_view StoredEntry::Valid(std::string_view text, std::string& repaired) const {
  auto valid = RepairedUtf8(text);
  if (!valid) return text;
  // The exchange lets one caller through, so an entry warns once however many bad texts it has and
  // whichever thread meets them.
  if (!warned_.exchange(true))
    base::log::Warning("[SaveFile] Text for key \"" + key_ + "\" is not valid UTF-8; bad bytes stored as U+FFFD");
  repaired = std::move(*valid);
  return repaired;
}

void StoredEntry::EachValidText(const std::function<void(std::string_view)>& add) const {
  std::string repaired;
  texts_([&](std::string_view text) { add(Valid(text, repaired)); });
}

const nlohmann::json& StoredEntry::Entry() const {
  std::call_once(entryMade_, [this] {
    if (!texts_) return;
    nlohmann::json list = nlohmann::json::array();
    // Copied, because a repaired text lives in a buffer that the next one overwrites.
    EachValidText([&](std::string_view text) { list.push_back(std::string(text)); });
    entry_ = MakeEntry(kStringListType, std::move(list));
  });
  return entry_;
}

MemberText StoredEntry::ReusedMember(const StoredEntry* lastMade) const {
  ListMember member(key_);
  std::string text, repaired;
  const auto make = [&](std::size_t i) {
    text.clear();
    list_->AppendText(i, text);
    member.Add(Valid(text, repaired));
  };
  // Without a comparable earlier list, every text is made afresh.
  if (lastMade != nullptr && lastMade->list_ != nullptr && list_->ComparableWith(*lastMade->list_))
    AddReusing(member, *list_, *lastMade->list_, lastMade->member_, make);
  else
    for (std::size_t i = 0; i < list_->Size(); ++i) make(i);
  return member.Finish();
}

const std::string& StoredEntry::Member(const StoredEntry* lastMade) const {
  std::call_once(memberMade_, [this, lastMade] {
    // Checked before texts_, since an entry from Reusing has both and only this path can copy from
    // `lastMade`.
    if (list_) {
      member_ = ReusedMember(lastMade);
      return;
    }
    if (!texts_) {
      member_.text = EntryMember(key_, entry_);
      return;
    }
    ListMember list(key_);
    EachValidText([&](std::string_view text) { list.Add(text); });
    member_ = list.Finish();
  });
  return member_.text;
}

}  // namespace platform::save
