/*
 * Loads the master data through the asset loader and holds the current copy. The constructor
 * registers the decoder that Load depends on; both public loading methods go through Load, whose
 * callback swaps the copy in and then tells the caller.
 */
#include "core/services/master_data_service.h"

#include <utility>

#include "base/log/log.h"
#include "core/master/game_master.h"
#include "engine/assets/loader.h"
#include "engine/engine.h"

namespace {
constexpr const char* kAddress = "GameMaster";
}

MasterDataService::MasterDataService() {
  assets::RegisterDecoder<GameMaster>([](const std::vector<std::uint8_t>& bytes, std::string* error) {
    auto master =
        GameMaster::FromJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
    return master ? std::make_shared<const GameMaster>(std::move(*master)) : nullptr;
  });
}

void MasterDataService::LoadMasterDataAsyncIfNeeded(std::function<void()> onComplete) {
  if (MasterData) {
    if (onComplete) onComplete();
    return;
  }
  Load(std::move(onComplete));
}

void MasterDataService::MasterDataReload(std::function<void()> onComplete) { Load(std::move(onComplete)); }

void MasterDataService::Load(std::function<void()> onComplete) {
  // Held weakly, so a load that ends after the service is gone does nothing. This needs the
  // service to be owned by a shared_ptr.
  std::weak_ptr<MasterDataService> self = weak_from_this();
  auto done = [self, onComplete](std::shared_ptr<const GameMaster> asset) {
    auto service = self.lock();
    if (!service) return;
    if (!asset) {
      base::log::Error("マスターデータを読み込めませんでした: GameMaster");
      // The copy already in memory, if there is one, stays in use.
      return;
    }
    // Each load decodes a copy of its own; the one replaced is freed on a worker thread.
    if (auto replaced = std::exchange(service->MasterData, std::move(asset)))
      engine::Engine::RunInBackground([replaced = std::move(replaced)]() mutable {
        replaced.reset();
        return std::function<void()>();
      });
    // Runs after the swap, so the callback sees the new data.
    if (onComplete) onComplete();
  };
  assets::LoadAssetInBackground<GameMaster>(kAddress, std::move(done));
}
