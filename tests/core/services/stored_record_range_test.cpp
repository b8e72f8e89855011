#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/entities/record_text.h"
#include "core/services/player_data_service.h"
#include "platform/save/save_file.h"
#include "support/core_fixture.h"

namespace {

constexpr const char* kDefaultRecord = "0,1,0,0,,,1,0.5,,0,False,False,0001/01/01 0:00:00,4";

// One stored field replaced, and how that field reads back after a load.
struct FieldCase {
  int index;
  const char* stored;
  const char* loaded;
};

using StoredRecordRange = CoreFixture;

// The record as a later launch reads it: written raw into the save file, read back from disk.
PlayerDataEntity LoadedWith(int index, const std::string& stored) {
  auto fields = SplitRecord(kDefaultRecord);
  fields[static_cast<size_t>(index)] = stored;
  std::string text = fields[0];
  for (size_t i = 1; i < fields.size(); ++i) text += "," + fields[i];
  platform::save::SaveString(PlayerDataEntity::Key, text);
  platform::save::ReloadFromDisk();
  PlayerDataService data;
  data.LoadPlayerData();
  return *data.Main;
}

}  // namespace

TEST_F(StoredRecordRange, EveryNumberIsBroughtIntoItsRangeWhenRead) {
  const FieldCase cases[] = {
      // Exp: the index of the highest exam passed, 0 to 100.
      {0, "-2147483648", "0"},
      {0, "-1", "0"},
      {0, "2147483647", "100"},
      {0, "101", "100"},
      {0, "100", "100"},
      {0, "37", "37"},
      // Stamina: lives, not negative, not a non-number, below the count limit.
      {1, "NaN", "0"},
      {1, "-Infinity", "0"},
      {1, "-0.5", "0"},
      {1, "Infinity", "1E+09"},
      {1, "3.402823E+38", "1E+09"},
      {1, "2.5", "2.5"},
      // Coin, Diamond, ContinuousLoginCount, DiaryAdCount: counts.
      {2, "-2147483648", "0"},
      {2, "2147483647", "999999999"},
      {2, "12", "12"},
      {3, "-1", "0"},
      {3, "2147483647", "999999999"},
      {9, "-2147483648", "0"},
      {9, "2147483647", "999999999"},
      {13, "-1", "0"},
      {13, "2147483647", "999999999"},
      {13, "10", "10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + " = " + c.stored);
    const PlayerDataEntity record = LoadedWith(c.index, c.stored);
    EXPECT_TRUE(record.IsInited);
    EXPECT_EQ(SplitRecord(record.ToString())[static_cast<size_t>(c.index)], c.loaded);
  }
}
