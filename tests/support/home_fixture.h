#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/root/game_manager.h"
#include "core/services/master_data_service.h"
#include "engine/engine.h"
#include "engine/ui/driver.h"
#include "home/home_manager.h"
#include "support/study_fixture.h"

// The booted game on the home screen, reached from the title as a player does.
class HomeFixture : public StudyFixture {
 protected:
  static constexpr const char* kGuide = "Canvas/Guide/";

  // Boots, puts the changed master data in memory as a newer content release would, then
  // enters "Home".
  template <class Change>
  void BootToHomeWithMaster(Change change) {
    Boot();
    ASSERT_TRUE(LoadMaster());
    EditMaster(change);
    ASSERT_TRUE(ui::driver::Press("Canvas/StartButton"));
    ASSERT_TRUE(StepUntilScene("Home"));
  }

  static bool LoadMaster() {
    SVC::MasterData()->LoadMasterDataAsyncIfNeeded(nullptr);
    for (int frame = 0; frame < 600 && !SVC::MasterData()->IsInitedMasterData(); ++frame) engine::Engine::Step();
    return SVC::MasterData()->IsInitedMasterData();
  }

  // Which guidance panel shows: "Exercises", "Exam", "Preparation", or "" for none.
  static std::string ShownView() {
    std::string shown;
    for (const char* view : {"Exercises", "Exam", "Preparation"})
      if (ui::driver::IsShown(std::string(kGuide) + view)) shown += shown.empty() ? view : std::string("+") + view;
    return shown;
  }
  static std::string GuideText(const std::string& path) { return ui::driver::TextOf(std::string(kGuide) + path); }
};
