/*
 * Raises push registration results and notifications by hand and reads back the lines they leave
 * in the log. It checks wording and order first, then goes to Home and back to Start to show that
 * the hooks live on in a single object, so one notification still gives one line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/log/log.h"
#include "cloud/version/ncmb_init.h"
#include "engine/ui/driver.h"
#include "platform/mobile_backend/push.h"
#include "support/boot_fixture.h"

namespace push = platform::mobile_backend::push;

namespace {

class PushHooks : public BootFixture {
 protected:
  // The push lines of the log, in order.
  static std::vector<std::string> PushLog() {
    std::vector<std::string> lines;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    for (const auto& entry : base::log::Entries())
      if (entry.text.rfind("OnRegistration", 0) == 0 || entry.text.rfind("OnNotification", 0) == 0)
        lines.push_back(entry.text);
    return lines;
  }
  static int ObjectsWithHooks() {
    int count = 0;
    // Looks at root objects only, but in every loaded scene, so a second copy at the top level of
    // another scene is counted too.
    for (const auto& scene : engine::SceneManager::LoadedScenes())
      for (const auto& root : scene->RootObjects())
        if (root->Name() == "NCMBInit") ++count;
    return count;
  }
};

}  // namespace

TEST_F(PushHooks, TheRegistrationResultAndNotificationsAreLoggedAcrossScenes) {
  Boot();
  push::RaiseRegistration(std::nullopt);
  push::RaiseRegistration("SENDER_ID_MISMATCH");
  push::RaiseNotification({{"message", "新しい問題が追加されました"}});
  engine::Engine::Step();
  EXPECT_EQ(PushLog(), (std::vector<std::string>{"OnRegistrationSucceeded", "OnRegistrationFailed:SENDER_ID_MISMATCH",
                                                 "OnNotificationReceived"}));
  EXPECT_TRUE(std::any_of(base::log::Entries().begin(), base::log::Entries().end(), [](const auto& e) {
    return e.text == "OnRegistrationFailed:SENDER_ID_MISMATCH" && e.level == base::log::Level::Warning;
  }));

  // Home, then "Start" again: one listener all along, and the copy's whole object is gone.
  ASSERT_TRUE(ui::driver::Press("Canvas/StartButton"));
  ASSERT_TRUE(StepUntilScene("Home"));
  engine::SceneManager::LoadSceneAsync("Start");
  ASSERT_TRUE(StepUntilScene("Start"));
  // Lines from before the scene changes must go, or the exact comparison below would see them as
  // well.
  base::log::Clear();
  push::RaiseNotification({});
  engine::Engine::Step();
  EXPECT_EQ(PushLog(), std::vector<std::string>{"OnNotificationReceived"});
  EXPECT_EQ(ObjectsWithHooks(), 1);
}
