/*
 * Checks whether received bytes are a save of this game, and swaps them in for the local one.
 * ReplaceSave does not check its input, so IsTransferableSave has to accept the bytes first. The
 * old save is copied aside before the new one is written, and a failed copy stops the swap.
 */
#include "cloud/migration/transferred_save.h"

#include <string_view>
#include <system_error>

#include "base/log/log.h"
#include "core/entities/player_data_entity.h"
#include "platform/save/atomic_file.h"
#include "platform/save/save_file.h"
#include "platform/save/save_format.h"
#include "service_logic/mobile_backend/transfer.h"

namespace transferred_save {
namespace {

// The first free name of the form "<save>.before-transfer-<n>".
std::filesystem::path AsideName() {
  // Counts up from 1 so that earlier copies keep their names: with 1 and 2 taken, the result ends
  // in 3.
  for (int n = 1;; ++n) {
    std::filesystem::path aside = platform::save::SaveFilePath();
    aside += ".before-transfer-" + std::to_string(n);
    std::error_code ec;
    // symlink_status does not follow links, so even a dangling link counts as taken.
    if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) return aside;
  }
}

}  // namespace

bool IsTransferableSave(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() > service_logic::mobile_backend::transfer::kMaxFileBytes) return false;
  const auto parsed =
      platform::save::ParseSaveText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!parsed.valid) return false;
  const auto record = parsed.data.find(PlayerDataEntity::Key);
  return record != parsed.data.end() && platform::save::ValueOf(*record, platform::save::kStringType) != nullptr;
}

bool ReplaceSave(const std::vector<std::uint8_t>& bytes) {
  const std::vector<std::uint8_t> old = platform::save::LoadRawBytes();
  if (!old.empty()) {
    const std::filesystem::path aside = AsideName();
    if (!platform::save::WriteFileAtomically(aside,
                                             std::string_view(reinterpret_cast<const char*>(old.data()), old.size())))
      return false;
    base::log::Info("[SaveFile] Kept the save before the transfer as " + aside.string());
  }
  return platform::save::SaveRawBytes(bytes);
}

}  // namespace transferred_save
