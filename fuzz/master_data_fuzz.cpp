// Arbitrary text as the master-data asset: it loads or is refused with a reason, and what
// loads can be drawn from and converted without leaving its rows or its ranges.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "core/master/game_master.h"
#include "core/root/game_manager.h"
#include "core/services/gacha_service.h"
#include "core/services/master_data_service.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

bool IsDrawable(const GameMaster& master, int gachaId, const GachaDetailEntity& drawn) {
  for (const auto& row : master.GachaDetailList)
    if (row.Id == gachaId && row.Lot > 0 && row.ItemId == drawn.Id) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto loaded = GameMaster::FromJson(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (!loaded) {
    Require(!error.empty());
    return 0;
  }
  auto master = std::make_shared<const GameMaster>(std::move(*loaded));
  SVC::MasterData()->MasterData = master;

  std::set<int> gachas;
  for (const auto& row : master->GachaDetailList) {
    Require(row.Lot >= 0 && row.Lot <= GachaDetailEntity::MaxLot);
    gachas.insert(row.Id);
  }
  for (int gachaId : gachas)
    for (const auto& drawn : SVC::Gacha()->GetGachaResults(gachaId, 3)) Require(IsDrawable(*master, gachaId, drawn));
  // The conversions to whole numbers; under UBSan a float conversion out of range traps.
  for (const auto& bot : master->BotList) {
    Require(bot.GetThinkTime() % 60 == 0);
    Require(bot.GetAnswerRate() >= 0 || bot.AnswerRate < 0);
    Require(bot.GetCorrectAnswerRate() >= 0 || bot.CorrectAnswerRate < 0);
  }
  return 0;
}
