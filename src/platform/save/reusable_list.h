#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/save/save_text.h"

namespace platform::save {

// A string list saved one text per entry, which a later save of the same key compares entry by
// entry with its own: the text of an entry that is the same is copied from the text made then
// instead of being made again.
class ReusableList {
 public:
  virtual ~ReusableList() = default;

  virtual std::size_t Size() const = 0;
  // Appends the text of entry `i` to `out`.
  virtual void AppendText(std::size_t i, std::string& out) const = 0;
  // Whether entries of `other` can be compared with these ones.
  virtual bool ComparableWith(const ReusableList& other) const = 0;
  // Whether entry `i` has the text of entry `j` of `other`, a list ComparableWith this one.
  virtual bool Same(std::size_t i, const ReusableList& other, std::size_t j) const = 0;
};

// Items that `write` appends as texts; items equal by == must give equal texts. The items must
// never change.
template <class Item>
class ReusableListOf final : public ReusableList {
 public:
  using Write = void (*)(const Item& item, std::string& out);

  ReusableListOf(std::shared_ptr<const std::vector<Item>> items, Write write)
      : items_(std::move(items)), write_(write) {}

  std::size_t Size() const override { return items_->size(); }
  void AppendText(std::size_t i, std::string& out) const override { write_((*items_)[i], out); }
  bool ComparableWith(const ReusableList& other) const override {
    const auto* list = dynamic_cast<const ReusableListOf*>(&other);
    return list != nullptr && list->write_ == write_;
  }
  bool Same(std::size_t i, const ReusableList& other, std::size_t j) const override {
    return (*items_)[i] == (*static_cast<const ReusableListOf&>(other).items_)[j];
  }

 private:
  std::shared_ptr<const std::vector<Item>> items_;
  Write write_;
};

// Adds the texts of `list` to `member` in order. Entries the same as those of `before` (whose
// member was `beforeText`) at the same place, counted from the start or from the end, are copied
// from `beforeText` in runs; `make` adds each other entry's text.
void AddReusing(ListMember& member, const ReusableList& list, const ReusableList& before, const MemberText& beforeText,
                const std::function<void(std::size_t)>& make);

}  // namespace platform::save
