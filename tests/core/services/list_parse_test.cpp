/*
 * Checks that stored lists are parsed once per stored value, not once per load. The parse is
 * shared between PlayerDataService objects, a restart or a save of a new value calls for another,
 * and each service gets its own copy to change.
 */
#include <gtest/gtest.h>

#include "core/services/player_data_service.h"
#include "support/core_fixture.h"

namespace {

using ListParse = CoreFixture;

constexpr std::size_t kLists = 3;  // played questions, levels, items

// A saved record of two played questions, a level and an item.
void SavedRecord() {
  PlayerDataService data;
  data.UnlockItemList.emplace_back(1);
  data.UnlockItemList.emplace_back(2);
  data.UnlockLevelList.emplace_back(9);
  data.ItemList.emplace_back("4,2");
  data.SavePlayerData();
}

}  // namespace

TEST_F(ListParse, EachLoadOfTheFileParsesItsListsOnce) {
  SavedRecord();
  Restart();
  // The count runs on across services and tests, so only its growth is compared.
  const std::size_t before = PlayerDataService::ListsParsed();
  PlayerDataService first, second;
  first.LoadPlayerDataOnAwake();  // as the start scene, its manager and the header load
  first.LoadPlayerData();
  second.LoadPlayerData();
  EXPECT_EQ(PlayerDataService::ListsParsed(), before + kLists);
  ASSERT_EQ(second.UnlockItemList.size(), 2u);
  EXPECT_EQ(second.UnlockItemList[1].Id, 2);
  EXPECT_EQ(second.UnlockLevelList.at(0).Id, 9);
  EXPECT_EQ(second.ItemList.at(0).Count, 2);

  // A restart forgets the parse, so three more lists are counted, six in all.
  Restart();
  PlayerDataService third;
  third.LoadPlayerData();
  EXPECT_EQ(PlayerDataService::ListsParsed(), before + 2 * kLists);
}

TEST_F(ListParse, AListLoadedAgainIsTheStoredOneNotWhatMemoryMadeOfIt) {
  SavedRecord();
  Restart();
  PlayerDataService data;
  data.LoadPlayerData();
  // If these edits reached the shared parse, the next load would return three items, the first
  // with Id 7.
  data.UnlockItemList.emplace_back(3);
  data.UnlockItemList[0].Id = 7;
  data.LoadPlayerData();
  ASSERT_EQ(data.UnlockItemList.size(), 2u);
  EXPECT_EQ(data.UnlockItemList[0].Id, 1);

  data.UnlockItemList.emplace_back(3);
  data.SavePlayerData();  // a new value: parsed again
  PlayerDataService other;
  other.LoadPlayerData();
  ASSERT_EQ(other.UnlockItemList.size(), 3u);
  EXPECT_EQ(other.UnlockItemList[2].Id, 3);
}
