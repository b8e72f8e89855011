#pragma once

#include <filesystem>
#include <string>

#include "base/paths/data_folder.h"
#include "base/reset/global_reset.h"
#include "core/root/game_manager.h"
#include "engine/assets/catalog.h"
#include "platform/backend/backend.h"
#include "platform/backend/settings.h"
#include "platform/save/save_file.h"
#include "support/engine_fixture.h"
#include "support/scratch_folder.h"

// A fresh engine, service root and empty data folder for each test, with the shipped assets
// and the back-end's database in that folder. The hooks of the layers above are left empty.
class CoreFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    dataFolder_ = scratch_.path() / "data";
    UseDataFolder();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    std::filesystem::remove_all(dataFolder_);
  }
  // What a restart of the game sees: the save read again and a new service root.
  void Restart() {
    base::ResetGlobals();
    UseDataFolder();
  }
  // Fills the hooks of the layers the fixture stands for, after every reset.
  virtual void InstallHooks() {}

  ScratchFolder scratch_;
  std::filesystem::path dataFolder_;  // inside the scratch folder, made when the game first saves

 private:
  // Set, not derived, so that $LEXIQUOR_BACKEND_DB never points a test at another database.
  void UseDataFolder() {
    base::paths::SetDataFolder(dataFolder_);
    platform::backend::SetDatabasePath(dataFolder_ / platform::backend::kDatabaseFileName);
    InstallHooks();
  }
};
