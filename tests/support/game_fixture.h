#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "core/root/game_manager.h"
#include "frame/frame_hooks.h"
#include "platform/assets/catalog.h"
#include "platform/backend/backend.h"
#include "platform/paths/data_folder.h"
#include "platform/save/save_file.h"
#include "player/player_hooks.h"
#include "support/engine_fixture.h"

// A fresh engine, service root and empty data folder for each test, with the shipped assets
// and the back-end's database in that folder.
class GameFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    static std::atomic<int> counter{0};
    dataFolder_ = std::filesystem::temp_directory_path() /
                  ("lexiquor-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dataFolder_);
    platform::paths::SetDataFolder(dataFolder_);
    // Set, not derived, so that $LEXIQUOR_BACKEND_DB never points a test at another database.
    platform::backend::CloseClient();
    platform::backend::SetDatabasePath(dataFolder_ / platform::backend::kDatabaseFileName);
    platform::save::ReloadFromDisk();
    platform::assets::ReloadCatalog();
    GameManager::DestroyInstance();
    InstallFrameHooks();
    InstallPlayerHooks();
  }
  void TearDown() override {
    platform::backend::CloseClient();  // its worker posts answers to the engine
    platform::backend::ResetDatabasePath();
    GameManager::DestroyInstance();
    EngineFixture::TearDown();
    platform::save::ReloadFromDisk();
    platform::paths::ResetDataFolder();
    std::filesystem::remove_all(dataFolder_);
  }
  // What a restart of the game sees: the save read again and a new service root.
  void Restart() {
    platform::backend::CloseClient();
    engine::Engine::Reset();
    GameManager::DestroyInstance();
    platform::save::ReloadFromDisk();
  }

  std::filesystem::path dataFolder_;
};
