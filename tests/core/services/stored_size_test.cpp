/*
 * Holds a load of the player data to a budget of allocated bytes when the save contains oversized
 * text. Both tests first measure a load of ordinary or cap-sized content, then require the
 * oversized one to stay within that figure plus a fixed allowance. LoadCost does the measuring on
 * a fresh service.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services/player_data_service.h"
#include "platform/save/save_file.h"
#include "support/allocation_count.h"
#include "support/core_fixture.h"

namespace save = platform::save;

namespace {

constexpr const char* kRecord = "0,1,0,0,,,1,0.5,,0,False,False,0001/01/01 0:00:00,4";
constexpr const char* kPlayed = "15,1767225600.1234";
constexpr std::size_t kMiB = 1 << 20;

using StoredSize = CoreFixture;

// The bytes allocated by one load of what the save holds.
std::size_t LoadCost() {
  PlayerDataService data;
  // Created after the service, so that building the service stays out of the figure.
  AllocationCount count;
  data.LoadPlayerData();
  return count.Bytes();
}

}  // namespace

TEST_F(StoredSize, ATextFullOfSeparatorsCostsLittleMoreThanTheTextItself) {
  const std::string separators(32 * kMiB, ',');
  struct Case {
    const char* what;
    void (*store)(const std::string& tail);
  };
  const Case cases[] = {
      {"record", [](const std::string& tail) { save::SaveString(PlayerDataEntity::Key, kRecord + tail); }},
      {"played question",
       [](const std::string& tail) { save::SaveStringList(PlayerUnlockItemEntity::Key, {kPlayed + tail}); }},
      {"item", [](const std::string& tail) { save::SaveStringList(PlayerItemEntity::Key, {"3,9" + tail}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, the value stored by the case before would be loaded too and blur the baseline.
    save::DeleteFile();
    c.store("");
    const std::size_t plain = LoadCost();
    c.store(separators);
    // Leaves room for one copy of the 32 MiB text plus 1 MiB; a second copy, or one extra byte per
    // separator, would exceed it.
    EXPECT_LT(LoadCost(), plain + separators.size() + kMiB);
  }
}

TEST_F(StoredSize, AListBeyondTheCapCostsNoMoreThanOneAtTheCap) {
  const std::size_t cap = PlayerDataService::MaxStoredListLength;
  save::SaveStringList(PlayerUnlockItemEntity::Key, std::vector<std::string>(cap, kPlayed));
  const std::size_t atCap = LoadCost();
  save::SaveStringList(PlayerUnlockItemEntity::Key, std::vector<std::string>(4 * cap, kPlayed));
  EXPECT_LT(LoadCost(), atCap + kMiB);
}
