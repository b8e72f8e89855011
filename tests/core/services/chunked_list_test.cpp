/*
 * Checks that ChunkedList reads as one flat sequence over fixed-size chunks, and that it shares
 * those chunks with snapshots and copies until one is written to. Each change is made to a list
 * and to a plain vector side by side. The vector then tells what the list must hold, and the chunk
 * addresses of a snapshot taken beforehand tell how much the change copied.
 */
#include "core/services/chunked_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using List = ChunkedList<int>;
constexpr std::size_t kChunk = List::kChunkSize;

// Two whole chunks and a part of a third.
List Numbered(std::vector<int>& copy) {
  // Each value equals its position, and the three items in the last chunk leave room to append
  // without starting a new one.
  List list;
  for (int i = 0; i < static_cast<int>(2 * kChunk + 3); ++i) list.emplace_back(i);
  copy.assign(list.begin(), list.end());
  return list;
}

std::vector<int> Items(const List::Chunks& chunks) {
  std::vector<int> items;
  for (const auto& chunk : chunks) items.insert(items.end(), chunk->begin(), chunk->end());
  return items;
}

// How many of the list's chunks are no longer those of `before`.
std::size_t ChunksCopied(const List& list, const List::Chunks& before) {
  // Chunks are compared by address, not content, and only at positions both have: one added past
  // the old end, or dropped, does not count.
  const List::Chunks now = list.Snapshot();
  std::size_t copied = 0;
  for (std::size_t c = 0; c < std::min(now.size(), before.size()); ++c) copied += now[c] != before[c] ? 1 : 0;
  return copied;
}

}  // namespace

TEST(ChunkedList, ReadsAndIteratesAcrossChunks) {
  std::vector<int> copy;
  const List list = Numbered(copy);
  ASSERT_EQ(list.size(), 2 * kChunk + 3);
  EXPECT_EQ(list[kChunk], static_cast<int>(kChunk));
  EXPECT_EQ(list.back(), static_cast<int>(2 * kChunk + 2));
  EXPECT_EQ(list.end() - list.begin(), static_cast<std::ptrdiff_t>(list.size()));
  EXPECT_EQ(*(list.begin() + static_cast<std::ptrdiff_t>(kChunk + 1)), static_cast<int>(kChunk + 1));
  EXPECT_EQ(std::find(list.begin(), list.end(), static_cast<int>(2 * kChunk)) - list.begin(),
            static_cast<std::ptrdiff_t>(2 * kChunk));
  EXPECT_EQ(*std::prev(list.end(), 2), copy[copy.size() - 2]);
  EXPECT_EQ(Items(list.Snapshot()), copy);
}

// A snapshot keeps the items as they were, and each change copies only the chunks it changes.
TEST(ChunkedList, ChangesLeaveSnapshotsAsTheyWere) {
  struct Change {
    const char* name;
    std::function<void(List&, std::vector<int>&)> apply;
    std::size_t copied;  // chunks of the snapshot no longer the list's
  };
  const std::vector<Change> changes = {
      {"item set in the middle", [](List& l, std::vector<int>& v) { l[kChunk + 5] = v[kChunk + 5] = -1; }, 1},
      {"front and back set",
       [](List& l, std::vector<int>& v) {
         l.front() = v.front() = -1;
         l.back() = v.back() = -2;
       },
       2},
      {"appended", [](List& l, std::vector<int>& v) { v.push_back(l.emplace_back(-1)); }, 1},
      {"appended past a whole chunk",
       [](List& l, std::vector<int>& v) {
         // The first of these fill the last chunk and the remaining three start a fourth; only the
         // former was in the snapshot, so one counts.
         for (std::size_t i = 0; i < kChunk; ++i) v.push_back(l.emplace_back(-1));
       },
       1},
      {"erased from the second chunk",
       [](List& l, std::vector<int>& v) {
         // Later items move one place forward, across the chunk border too, so chunks 1 and 2 both
         // change while chunk 0 stays shared.
         l.erase(l.begin() + static_cast<std::ptrdiff_t>(kChunk + 1));
         v.erase(v.begin() + static_cast<std::ptrdiff_t>(kChunk + 1));
       },
       2},
      {"last erased",
       [](List& l, std::vector<int>& v) {
         l.pop_back();
         v.pop_back();
       },
       1},
      {"cleared and filled",
       [](List& l, std::vector<int>& v) {
         // The vector takes the values first and the list is assigned from it; two items need one
         // chunk, so one pair is compared.
         l = v = {7, 8};
       },
       1},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    std::vector<int> expected;
    List list = Numbered(expected);
    const std::vector<int> before = expected;
    const List::Chunks snapshot = list.Snapshot();
    const List copy = list;
    change.apply(list, expected);
    EXPECT_EQ(Items(snapshot), before);
    EXPECT_EQ(std::vector<int>(copy.begin(), copy.end()), before);
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), expected);
    EXPECT_EQ(list.size(), expected.size());
    EXPECT_EQ(ChunksCopied(list, snapshot), change.copied);
  }
}

TEST(ChunkedList, ChangesWithNoSnapshotCopyNothing) {
  std::vector<int> expected;
  List list = Numbered(expected);
  const List::Chunks before = list.Snapshot();
  // `before` keeps the old chunk alive, so the copy cannot land at the same address and pass for
  // it.
  const auto* first = before[0].get();
  list[3] = -1;  // the snapshot holds the chunk: copied
  EXPECT_NE(list.Snapshot()[0].get(), first);
  const auto* owned = list.Snapshot()[0].get();
  list[4] = -1;  // only snapshots made just now and let go hold it
  EXPECT_EQ(list.Snapshot()[0].get(), owned);
}
