/*
 * Logs a count once the master data is in and, when asked, queues six requests with the shared
 * ImageLoader.
 */
#include "frame/loaders/chata_test.h"

#include <string>

#include "base/log/log.h"
#include "base/text/number_text.h"
#include "core/master/game_master.h"
#include "core/root/game_manager.h"
#include "core/services/master_data_service.h"
#include "frame/loaders/image_loader.h"

namespace {

constexpr const char* kSheet = "CharaFace";

// Names count from 1, so index 0 gives "CharaFace_1".
std::string FaceName(size_t index) { return "CharaFace_" + base::text::FormatInt(static_cast<long long>(index + 1)); }

}  // namespace

void ChataTest::Awake() {
  // The callback captures nothing, so it does not depend on this component still existing when the
  // data arrives.
  SVC::MasterData()->LoadMasterDataAsyncIfNeeded([] {
    const auto& master = SVC::MasterData()->MasterData;
    base::log::Info(base::text::FormatInt(static_cast<long long>(master->ExamList.size())));
  });
}

void ChataTest::LoadCharaFace() {
  auto loader = ImageLoader::Instance();
  if (!loader) {
    base::log::Warning("[ChataTest] ImageLoader がありません");
    return;
  }
  for (size_t i = 0; i < _ViewTex.size(); ++i) loader->LoadImageAsync(_ViewTex[i], kSheet, FaceName(i));
  for (size_t i = 0; i < _ViewSprite.size(); ++i) loader->LoadSpriteAsync(_ViewSprite[i], kSheet, FaceName(i));
}
