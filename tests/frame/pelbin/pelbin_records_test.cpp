/*
 * Pins down the lookup, replace, random-draw and bounds rules of the list helpers. The helpers
 * work on plain vectors and answer at once, so no frame is stepped. Records are compared by id and
 * count, and duplicate ids appear on purpose, since the first match is the one that counts.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/entities/player_list_entities.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "support/engine_fixture.h"

namespace {

PlayerItemEntity Item(int id, int count) {
  PlayerItemEntity item;
  item.Id = id;
  item.Count = count;
  return item;
}

// Reduces records to id and count, so that whole lists, order included, can be compared in one
// expectation.
std::vector<std::pair<int, int>> Pairs(const std::vector<PlayerItemEntity>& list) {
  std::vector<std::pair<int, int>> out;
  for (const auto& item : list) out.emplace_back(item.Id, item.Count);
  return out;
}

using PelbinRecords = EngineFixture;
using P = std::vector<std::pair<int, int>>;

}  // namespace

TEST_F(PelbinRecords, GetDataFindsTheFirstRecordOrABlankOneWithoutTouchingTheList) {
  const std::vector<PlayerItemEntity> list = {Item(1, 10), Item(2, 20), Item(2, 99)};
  const struct {
    std::vector<PlayerItemEntity> list;
    int id;
    int count;
  } cases[] = {{list, 1, 10}, {list, 2, 20}, {list, 3, 0}, {{}, 7, 0}, {list, 0, 0}};
  for (const auto& c : cases) {
    const auto found = PelbinExtensions::GetData(c.list, c.id);
    // The blank record carries the id asked for: id 3 is not in the list and comes back as id 3
    // with count 0.
    EXPECT_EQ(found.Id, c.id);
    EXPECT_EQ(found.Count, c.count) << "id " << c.id;
  }
  EXPECT_EQ(Pairs(cases[2].list), (P{{1, 10}, {2, 20}, {2, 99}}));
}

TEST_F(PelbinRecords, SetPlayerDataAppendsOrReplacesTheFirstRecordWithTheId) {
  const struct {
    const char* name;
    P before;
    PlayerItemEntity target;
    P after;
  } cases[] = {
      {"empty list", {}, Item(5, 1), {{5, 1}}},
      {"new id", {{1, 1}}, Item(5, 1), {{1, 1}, {5, 1}}},
      {"in place", {{1, 1}, {5, 1}, {6, 1}}, Item(5, 9), {{1, 1}, {5, 9}, {6, 1}}},
      {"first of two", {{5, 1}, {2, 2}, {5, 3}}, Item(5, 9), {{5, 9}, {2, 2}, {5, 3}}},
  };
  // In the "first of two" case 5:1, 2:2, 5:3 becomes 5:9, 2:2, 5:3, so the later duplicate keeps
  // its count.
  for (const auto& c : cases) {
    std::vector<PlayerItemEntity> list;
    for (auto [id, count] : c.before) list.push_back(Item(id, count));
    PelbinExtensions::SetPlayerData(list, c.target);
    EXPECT_EQ(Pairs(list), c.after) << c.name;
  }
}

TEST_F(PelbinRecords, GetRandomDrawsEveryElementAndNothingFromAnEmptyList) {
  // The fixed seed makes the draws below the same from run to run.
  engine::Random::InitState(7);
  EXPECT_FALSE(PelbinExtensions::GetRandom(std::vector<int>{}));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(PelbinExtensions::GetRandom(std::vector<int>{42}), 42);
  std::set<int> seen;
  // With three values, 300 draws leave practically no chance that an even draw misses one of them.
  for (int i = 0; i < 300; ++i) {
    auto drawn = PelbinExtensions::GetRandom(std::vector<int>{1, 2, 3});
    ASSERT_TRUE(drawn);
    seen.insert(*drawn);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(PelbinRecords, GetIfEnableGivesNothingOutsideTheArray) {
  const std::vector<std::string> array = {"a", "b", "c"};
  const struct {
    int index;
    std::optional<std::string> expected;
  } cases[] = {{-1, std::nullopt}, {0, "a"}, {2, "c"}, {3, std::nullopt}, {1 << 30, std::nullopt}};
  // Index 3 equals the size and is the first one past the end; -1 covers the other side.
  for (const auto& c : cases) EXPECT_EQ(PelbinExtensions::GetIfEnable(array, c.index), c.expected) << c.index;
  EXPECT_FALSE(PelbinExtensions::GetIfEnable(std::vector<int>{}, 0));
}
