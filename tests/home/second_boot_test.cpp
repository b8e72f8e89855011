#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/log/log.h"
#include "base/reset/global_reset.h"
#include "engine/random.h"
#include "platform/analytics/analytics.h"
#include "platform/backend/backend.h"
#include "platform/mobile_backend/mobile_backend.h"
#include "platform/save/save_file.h"
#include "support/exercises_fixture.h"

namespace {

// Two boots in one process, with the global reset between them, as the test fixtures do.
class SecondBoot : public ExercisesFixture {
 protected:
  // Boots from an empty data folder, plays a practice question and records what the game
  // said and showed along the way.
  std::vector<std::string> PlayOnce() {
    std::vector<std::string> seen;
    engine::Guid::UseSeededSource(7);
    BootToHome();
    EnterFromHome();
    OpenFromLists(100, 1);
    for (int k = 1; k <= 3; ++k) seen.push_back(ui::driver::TextOf("Canvas/Answer/Panel/Choice" + std::to_string(k)));
    seen.push_back(std::to_string(engine::Random::Range(0, 1 << 30)));
    Answer(false);
    platform::backend::Client().Flush(600);
    // The version check's answer comes from the mobile back-end's thread.
    EXPECT_TRUE(platform::mobile_backend::Client().Flush());
    engine::Engine::StepFrames(2);
    // The back-ends answer from their own threads, so their lines may land in other frames:
    // compare what was said, not in which frame.
    std::vector<std::string> said;
    for (const auto& entry : base::log::Entries()) said.push_back(entry.text);
    for (const auto& event : platform::analytics::SentEvents()) said.push_back(event.name);
    std::sort(said.begin(), said.end());
    seen.insert(seen.end(), said.begin(), said.end());
    return seen;
  }
};

TEST_F(SecondBoot, PlaysExactlyAsTheFirstSoNothingOfTheFirstRunSurvives) {
  std::vector<std::string> first;
  ASSERT_NO_FATAL_FAILURE(first = PlayOnce());

  // The first run's last save may still be on its way to disk.
  ASSERT_TRUE(platform::save::WaitForPendingWrites());
  std::filesystem::remove_all(dataFolder_);
  RestartGame();
  std::vector<std::string> second;
  ASSERT_NO_FATAL_FAILURE(second = PlayOnce());

  EXPECT_EQ(first, second);
}

}  // namespace
