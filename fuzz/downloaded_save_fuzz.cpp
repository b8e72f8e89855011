// Arbitrary bytes as a save downloaded by a transfer: what the check accepts is a save file
// within the transfer's cap whose player record the game reads.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cloud/migration/transferred_save.h"
#include "core/entities/player_data_entity.h"
#include "platform/save/save_format.h"
#include "service_logic/mobile_backend/transfer.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  if (!transferred_save::IsTransferableSave(bytes)) return 0;
  Require(size <= service_logic::mobile_backend::transfer::kMaxFileBytes);
  const auto parsed = platform::save::ParseSaveText(std::string_view(reinterpret_cast<const char*>(data), size));
  Require(parsed.valid);
  const auto entry = parsed.data.find(PlayerDataEntity::Key);
  Require(entry != parsed.data.end());
  const auto* text = platform::save::ValueOf(*entry, platform::save::kStringType);
  Require(text != nullptr && text->is_string());
  const PlayerDataEntity record(text->get<std::string>());
  Require(record.IsInited);
  Require(record.Exp >= 0 && record.Exp <= PlayerDataEntity::MaxExp);
  return 0;
}
