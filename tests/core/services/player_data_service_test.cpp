/*
 * Checks how PlayerDataService keeps the player's record and its three lists under four keys of
 * the save file. A save stores the values as they stand, and a load replaces what the service
 * holds, so later edits in memory are lost. The async save spreads the same keys over frames.
 * Other tests compare the written file with one made afresh from the values, since a save may copy
 * from the one before it.
 */
#include "core/services/player_data_service.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "platform/save/save_file.h"
#include "platform/save/save_format.h"
#include "support/core_fixture.h"

namespace save = platform::save;

namespace {

// Does nothing itself; it gives the async save's coroutine a component to run on.
class Saver : public engine::Component {};

class PlayerData : public CoreFixture {
 protected:
  static PlayerDataService PlayedTwice() {
    PlayerDataService data;
    data.Main->Coin = 5;
    data.UnlockItemList.emplace_back(1);
    data.UnlockItemList.emplace_back(2);
    data.UnlockLevelList.emplace_back(9);
    data.ItemList.emplace_back("4,2");
    return data;
  }
};

template <class List>
nlohmann::json TextsOf(const List& list) {
  // Starts as an explicit array: an empty list must come out as [], where a default json value
  // would give null.
  nlohmann::json texts = nlohmann::json::array();
  for (const auto& record : list) texts.push_back(record.ToString());
  return save::MakeEntry(save::kStringListType, std::move(texts));
}

// The file a save of `data` writes, made whole from its values.
std::string FullText(const PlayerDataService& data) {
  nlohmann::json table = nlohmann::json::object();
  table["player_data"] = save::MakeEntry(save::kStringType, data.Main->ToString());
  table["player_unlockitem"] = TextsOf(data.UnlockItemList);
  table["player_unlockitem_Level"] = TextsOf(data.UnlockLevelList);
  table["player_items"] = TextsOf(data.ItemList);
  return save::DumpSave(table);
}

}  // namespace

TEST_F(PlayerData, FreshInstallKeepsTheDefaultRecordUnread) {
  PlayerDataService data;
  data.LoadPlayerData();
  EXPECT_FALSE(data.Main->IsInited);
  EXPECT_FLOAT_EQ(data.GetCurrentStamina(), 1.0f);
  EXPECT_EQ(data.Main->DiaryAdCount, 4);
  EXPECT_FLOAT_EQ(data.Main->BGMVolume, 1.0f);
  EXPECT_FLOAT_EQ(data.Main->SEVolume, 0.5f);
  EXPECT_TRUE(data.UnlockItemList.empty());
  EXPECT_TRUE(base::log::Contains("データを読み込みます"));
}

TEST_F(PlayerData, SavedRecordAndListsAreFoundAgainAfterARestart) {
  PlayedTwice().SavePlayerData();
  EXPECT_TRUE(base::log::Contains("データをセーブします"));
  Restart();
  PlayerDataService data;
  data.LoadPlayerDataOnAwake();
  EXPECT_TRUE(data.Main->IsInited);
  EXPECT_EQ(data.Main->Coin, 5);
  ASSERT_EQ(data.UnlockItemList.size(), 2u);
  EXPECT_EQ(data.UnlockItemList[1].Id, 2);
  ASSERT_EQ(data.UnlockLevelList.size(), 1u);
  EXPECT_EQ(data.UnlockLevelList[0].Id, 9);
  ASSERT_EQ(data.ItemList.size(), 1u);
  EXPECT_EQ(data.ItemList[0].Count, 2);
  EXPECT_TRUE(base::log::Contains("UnlockList:2"));
  EXPECT_TRUE(base::log::Contains("UnlockLevel:1"));
}

TEST_F(PlayerData, ListsAreSavedAsTheyStoodAtTheSave) {
  auto data = PlayedTwice();
  data.SavePlayerData();
  data.UnlockItemList[0].Id = 7;
  data.UnlockItemList.emplace_back(3);
  data.ItemList.clear();
  // The Restart at the end of the first pass makes the second read the file instead of what the
  // save layer holds in memory.
  for (const char* when : {"in memory", "after restart"}) {
    SCOPED_TRACE(when);
    PlayerDataService saved;
    saved.LoadPlayerData();
    ASSERT_EQ(saved.UnlockItemList.size(), 2u);
    EXPECT_EQ(saved.UnlockItemList[0].Id, 1);
    EXPECT_EQ(saved.ItemList.size(), 1u);
    Restart();
  }
}

TEST_F(PlayerData, LoadReplacesTheRecordAndAnEarlierReferenceKeepsTheOldOne) {
  PlayedTwice().SavePlayerData();
  PlayerDataService data;
  auto before = data.Main;
  data.LoadPlayerData();
  EXPECT_NE(before, data.Main);
  EXPECT_EQ(before->Coin, 0);
  // Written to the detached record, so the save that follows stores 5, not 99.
  before->Coin = 99;
  data.SavePlayerData();
  EXPECT_EQ(PlayerDataEntity(save::LoadString("player_data")).Coin, 5);
  data.LoadPlayerDataOnAwake();  // already read: no second load
  EXPECT_EQ(data.Main->Coin, 5);
}

TEST_F(PlayerData, AsyncSaveWritesOneKeyPerFrameThenCallsBack) {
  auto data = PlayedTwice();
  auto saver = engine::GameObject::Create("saver")->AddComponent<Saver>();
  int calledBack = 0;
  saver->StartCoroutine(data.SavePlayerDataAsync([&] { ++calledBack; }));
  // StartCoroutine runs up to the first pause within the call, so the record is written before any
  // step.
  EXPECT_TRUE(save::KeyExists("player_data"));
  EXPECT_FALSE(save::KeyExists("player_unlockitem"));
  engine::Engine::Step();
  EXPECT_TRUE(save::KeyExists("player_unlockitem"));
  EXPECT_FALSE(save::KeyExists("player_unlockitem_Level"));
  engine::Engine::Step();
  EXPECT_TRUE(save::KeyExists("player_unlockitem_Level"));
  EXPECT_FALSE(save::KeyExists("player_items"));
  engine::Engine::Step();
  EXPECT_TRUE(save::KeyExists("player_items"));
  // The callback waits one more frame after the last key: three steps write the lists, the fourth
  // calls back.
  EXPECT_EQ(calledBack, 0);
  engine::Engine::Step();
  EXPECT_EQ(calledBack, 1);
  EXPECT_TRUE(base::log::Contains("非同期セーブ完了"));
}

TEST_F(PlayerData, AsyncSaveCutOffByItsComponentsDestructionStopsThere) {
  auto data = PlayedTwice();
  auto saver = engine::GameObject::Create("saver")->AddComponent<Saver>();
  bool calledBack = false;
  saver->StartCoroutine(data.SavePlayerDataAsync([&] { calledBack = true; }));
  // Takes effect only after the coroutine has resumed once more in the next step, so the second
  // key is still written and the third is not.
  engine::Destroy(saver->Owner());
  engine::Engine::StepFrames(6);
  EXPECT_TRUE(save::KeyExists("player_data"));
  EXPECT_TRUE(save::KeyExists("player_unlockitem"));
  EXPECT_FALSE(save::KeyExists("player_unlockitem_Level"));
  EXPECT_FALSE(save::KeyExists("player_items"));
  EXPECT_FALSE(calledBack);
}

TEST_F(PlayerData, PlayedListSavedAgainIsWrittenAsAFreshSaveWritesIt) {
  PlayerDataService data;
  for (int id = 1; id <= 6; ++id) {
    data.UnlockItemList.emplace_back(id);
    data.UnlockItemList.back().LastArrivedAt = 1700000000.25 + id;
  }
  data.SavePlayerData();
  ASSERT_TRUE(save::WaitForPendingWrites());  // made, so that the next save copies from it
  // The changes pile up on one list: ids 1 to 6 become 1, 2, 3, 99, 5, 6, then 1, 3, 99, 5, 6, and
  // then gain a 7.
  auto& played = data.UnlockItemList;
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"arrival time changed in the middle", [&] { played[2].LastArrivedAt = 1800000000.5; }},
      {"id changed in the middle", [&] { played[3].Id = 99; }},
      {"removed from the middle", [&] { played.erase(played.begin() + 1); }},
      {"appended", [&] { played.emplace_back(7); }},
      {"first and last changed", [&] { played.front().LastArrivedAt = played.back().LastArrivedAt = 0.125; }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    change();
    data.SavePlayerData();
    const std::vector<std::uint8_t> saved = save::LoadRawBytes();
    // Drops what the save layer remembers of earlier saves, so the next save cannot copy from them
    // and has to form the entries anew.
    save::ReloadFromDisk();
    data.SavePlayerData();
    EXPECT_EQ(saved, save::LoadRawBytes());
  }
}

TEST_F(PlayerData, PlayedListChangedRightAfterALoadIsWrittenInFull) {
  using Played = ChunkedList<PlayerUnlockItemEntity>;
  // Texts in the very form a save gives them; an arrival time of 0 is a bare 0.
  const std::vector<std::string> written = {"1,1700000001.25", "2,1700000002.25", "3,0", "4,1700000004.25"};
  struct Case {
    const char* name;
    std::vector<std::string> stored;
    std::function<void(Played&)> change;
  };
  // The last case holds texts a save would form differently, such as 5.50 or 02, so passing the
  // stored text through unchanged would fail the comparison.
  const std::vector<Case> cases = {
      {"unchanged", written, [](Played&) {}},
      {"appended", written, [](Played& played) { played.emplace_back(7); }},
      {"changed in the middle", written, [](Played& played) { played[1].LastArrivedAt = 1800000000.5; }},
      {"removed from the middle", written, [](Played& played) { played.erase(played.begin() + 1); }},
      {"stored as a save would not write it", {"1,5.50", "02,1e3", "3", "4,1700000004.25"}, [](Played&) {}},
  };
  for (const Case& c : cases) {
    // The list may arrive by a background read or by one made during the load, and both must lead
    // to the same file.
    for (const bool inBackground : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (inBackground ? ", read in the background" : ""));
      ASSERT_TRUE(save::DeleteFile());
      ASSERT_TRUE(save::SaveStringList("player_unlockitem", c.stored));
      Restart();
      if (inBackground) save::ReadInBackground();
      PlayerDataService data;
      data.LoadPlayerData();
      c.change(data.UnlockItemList);
      data.SavePlayerData();
      ASSERT_TRUE(save::WaitForPendingWrites());
      // The record and the other lists were never stored; the save adds them with their defaults,
      // and FullText covers all four keys.
      EXPECT_EQ(ReadText(save::SaveFilePath()), FullText(data));
    }
  }
}

TEST_F(PlayerData, HugeStoredListIsBoundedWithAWarning) {
  // Five entries over the limit; the identical texts also show that repeated ids are kept, or the
  // size would be 1.
  std::vector<std::string> stored(PlayerDataService::MaxStoredListLength + 5, "1,0");
  save::SaveStringList("player_unlockitem", stored);
  PlayerDataService data;
  data.LoadPlayerData();
  EXPECT_EQ(data.UnlockItemList.size(), PlayerDataService::MaxStoredListLength);
  EXPECT_TRUE(base::log::Contains("player_unlockitem", base::log::Level::Warning));
}

TEST_F(PlayerData, ApplyRewardsAddsEachKindAndLogsAnUnknownOne) {
  PlayerDataService data;
  auto reward = [](std::string type, int id, int amount) {
    RewardEntity r;
    r.Type = std::move(type);
    r.Id = id;
    r.SellPrice = amount;
    return r;
  };
  // Item rewards ignore the amount: two of id 7 with amount 0 make one entry of Count 2. Kinds are
  // matched by case, so "coin" adds nothing and Coin stays at 3.
  data.ApplyRewards({reward("Stamina", 0, 2), reward("Coin", 0, 3), reward("Diamond", 0, 4), reward("Item", 7, 0),
                     reward("Item", 7, 0), reward("coin", 0, 100)});
  // Stamina starts at its default of 1, so a reward of 2 makes 3.
  EXPECT_FLOAT_EQ(data.Main->Stamina, 3.0f);
  EXPECT_EQ(data.Main->Coin, 3);
  EXPECT_EQ(data.Main->Diamond, 4);
  ASSERT_EQ(data.ItemList.size(), 1u);
  EXPECT_EQ(data.ItemList[0].Count, 2);
  EXPECT_TRUE(base::log::Contains("[ApplyRewards] Error: Invalid reward type = coin"));
}
