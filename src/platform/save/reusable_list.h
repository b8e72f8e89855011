#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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

// Items that `write` appends as texts; items that `Equal` finds equal must give equal texts. The
// items must never change. They are held in chunks, each but the last 2^shift items long, so that
// a list changed a little shares its unchanged chunks with the lists saved before.
template <class Item, class Equal = std::equal_to<>>
class ReusableListOf final : public ReusableList {
 public:
  using Write = void (*)(const Item& item, std::string& out);
  // Reads `text` into `item`; false when it is not an item's text.
  using Read = bool (*)(std::string_view text, Item& item);
  using Chunk = std::vector<Item>;
  using Chunks = std::vector<std::shared_ptr<const Chunk>>;

  ReusableListOf(std::shared_ptr<const std::vector<Item>> items, Write write)
      : size_(items->size()), shift_(kOneChunk), write_(write) {
    chunks_.push_back(std::move(items));
  }
  ReusableListOf(Chunks chunks, std::size_t size, unsigned shift, Write write)
      : chunks_(std::move(chunks)), size_(size), shift_(shift), write_(write) {}

  // The items of `texts` as `read` reads them. An item whose text `write` does not make again
  // exactly is the same as no other, so its text is always made again.
  static std::shared_ptr<const ReusableListOf> ReadBack(const std::vector<std::string_view>& texts, Read read,
                                                        Write write) {
    auto items = std::make_shared<std::vector<Item>>(texts.size());
    std::vector<bool> exact(texts.size());
    std::string made;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (!read(texts[i], (*items)[i])) continue;
      made.clear();
      write((*items)[i], made);
      exact[i] = made == texts[i];
    }
    auto list = std::make_shared<ReusableListOf>(std::move(items), write);
    list->exact_ = std::move(exact);
    return list;
  }

  std::size_t Size() const override { return size_; }
  void AppendText(std::size_t i, std::string& out) const override { write_(At(i), out); }
  bool ComparableWith(const ReusableList& other) const override {
    const auto* list = dynamic_cast<const ReusableListOf*>(&other);
    return list != nullptr && list->write_ == write_;
  }
  bool Same(std::size_t i, const ReusableList& other, std::size_t j) const override {
    const auto& list = static_cast<const ReusableListOf&>(other);
    return Exact(i) && list.Exact(j) && Equal{}(At(i), list.At(j));
  }

 private:
  static constexpr unsigned kOneChunk = 63;

  const Item& At(std::size_t i) const { return (*chunks_[i >> shift_])[i & ((std::size_t{1} << shift_) - 1)]; }
  bool Exact(std::size_t i) const { return exact_.empty() || exact_[i]; }

  Chunks chunks_;
  std::size_t size_;
  unsigned shift_;
  Write write_;
  std::vector<bool> exact_;  // empty when every item is
};

// Adds the texts of `list` to `member` in order. Entries the same as those of `before` (whose
// member was `beforeText`) at the same place, counted from the start or from the end, are copied
// from `beforeText` in runs; `make` adds each other entry's text.
void AddReusing(ListMember& member, const ReusableList& list, const ReusableList& before, const MemberText& beforeText,
                const std::function<void(std::size_t)>& make);

}  // namespace platform::save
