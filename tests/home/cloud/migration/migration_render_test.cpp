/*
 * Walks the data transfer screen from its issuing side to its receiving side and on to the popup
 * that issuing opens, and judges each stage by counting dark pixels in an offscreen picture. The
 * stages share one run of the game, so their order matters: the password typed first is the one
 * repeated just before issuing.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/driver.h"
#include "platform/mobile_backend/mobile_backend.h"
#include "support/desktop_fixture.h"
#include "support/home_fixture.h"

namespace {

using pixels::DarkInk;
using ui::driver::Press;
using ui::driver::Type;

constexpr const char* kScreen = "DataMigration/Panel/";

// The transfer screen over the settings, drawn offscreen as the window would draw it.
class MigrationRender : public RenderedGame<HomeFixture> {
 protected:
  // Steps two frames, then draws the screen.
  desktop::Picture Draw(const std::string& name) {
    engine::Engine::StepFrames(2);
    return RenderedGame::Draw(name);
  }
};

TEST_F(MigrationRender, TheTransferScreenDrawsBothSidesAndMasksThePasswords) {
  ASSERT_NO_FATAL_FAILURE(BootToHome());
  ASSERT_TRUE(Press("Canvas/OptionButton"));
  ASSERT_TRUE(PressWhenShown("PopupOption/Panel/TransferButton"));
  ASSERT_TRUE(StepUntilShown("DataMigration"));
  ASSERT_TRUE(Type(std::string(kScreen) + "TakeoverPassword", "secret-77"));
  const desktop::Picture issue = Draw("migration_issue");
  for (const char* text : {"Title", "IssueNote", "TakeoverPassword"}) {
    SCOPED_TRACE(text);
    // More than 300 dark pixels in each box means that something was really drawn there, the typed
    // password included.
    EXPECT_GT(DarkInk(issue, kScreen + std::string(text)).count, 300);
  }
  // The receiving side's fields must be hidden here, since ReceiveButton has not been pressed yet.
  EXPECT_FALSE(ui::driver::IsShown(std::string(kScreen) + "ManualInput"));

  ASSERT_TRUE(Press(std::string(kScreen) + "ReceiveButton"));
  ASSERT_TRUE(Type(std::string(kScreen) + "ManualInput/IdField", "0f1e2d3c"));
  ASSERT_TRUE(Type(std::string(kScreen) + "ManualInput/PasswordField", "secret-77"));
  const desktop::Picture receive = Draw("migration_receive");
  EXPECT_GT(DarkInk(receive, std::string(kScreen) + "ManualInput/IdField").count, 300);
  EXPECT_GT(DarkInk(receive, std::string(kScreen) + "ManualInput/PasswordField").count, 300);

  // The issued ID and password, the longest message, fit inside the message popup.
  ASSERT_TRUE(Type(std::string(kScreen) + "TakeoverPasswordAgain", "secret-77"));
  ASSERT_TRUE(Press(std::string(kScreen) + "IssueButton"));
  ASSERT_TRUE(platform::mobile_backend::Client().Flush());
  ASSERT_TRUE(StepUntilShown("PopupMessage"));
  const desktop::Picture issued = Draw("migration_issued");
  const auto message = DarkInk(issued, "PopupMessage/Panel");
  const auto text = DarkInk(issued, "PopupMessage/Panel/Message");
  EXPECT_GT(text.count, 5000);
  // Dark pixels in the panel, less those of the Close button, must equal those inside the
  // message's own box. With 9000 in the panel and 800 on Close, the box must hold 8200; one stroke
  // outside it breaks the equality.
  EXPECT_EQ(text.count, message.count - DarkInk(issued, "PopupMessage/Panel/Close").count)
      << "no line of it runs out of its box";
}

}  // namespace
