/*
 * Checks how a popup is opened by its key and how a key becomes a template address. Open queues
 * its work, so the tests step the engine one frame before they look for the popup, the callback or
 * the log; a check placed before the step sees a request still pending. The address table needs no
 * frame, since PopupAddress answers at once.
 */
#include <gtest/gtest.h>

#include "frame/popup/popup_message.h"
#include "frame/popup/popup_static.h"
#include "support/popup_fixture.h"

using PelbinOpen = PopupFixture;

TEST_F(PelbinOpen, TwoOpensInOneFrameGiveTwoPopupsEachWithItsOwnComponent) {
  std::vector<engine::Ref<PopupMessage>> handed;
  for (int i = 0; i < 2; ++i)
    PelbinExtensions::Open<PopupMessage>(Popups::PopupMessage,
                                         [&](engine::Ref<PopupMessage> p) { handed.push_back(p); });
  EXPECT_TRUE(handed.empty()) << "the copy is made in a later frame";
  engine::Engine::Step();
  ASSERT_EQ(handed.size(), 2u);
  ASSERT_TRUE(handed[0] && handed[1]);
  EXPECT_FALSE(handed[0] == handed[1]);
  // Two different components could still sit on one object, so the owners are compared as well.
  EXPECT_FALSE(handed[0]->Owner() == handed[1]->Owner());
  EXPECT_FALSE(handed[0]->Owner()->Parent()) << "a popup is a root of the active scene";
}

TEST_F(PelbinOpen, ThePopupIsMadeEvenWithoutACallback) {
  PelbinExtensions::Open<PopupMessage>(Popups::PopupMessage, nullptr);
  engine::Engine::Step();
  // Without a callback no handle reaches the test, so the popup is looked up by its name in the
  // scene.
  EXPECT_TRUE(ui::driver::Find("PopupMessage"));
}

TEST_F(PelbinOpen, FailuresLogAnErrorAndHandNothingOn) {
  bool called = false;
  // A key whose template nothing registers.
  PelbinExtensions::Open<PopupBase>(Popups::PopupBattleInfo, [&](engine::Ref<PopupBase>) { called = true; });
  engine::Engine::Step();
  EXPECT_FALSE(called);
  EXPECT_TRUE(base::log::Contains("PopupBattleInfo", base::log::Level::Error));

  // Emptied so that an error from the first half cannot satisfy the log check of the second.
  base::log::Clear();
  // A template whose root carries another popup than the one asked for.
  PelbinExtensions::Open<PopupView>(Popups::PopupMessage, [&](engine::Ref<PopupView>) { called = true; });
  engine::Engine::Step();
  EXPECT_FALSE(called);
  EXPECT_TRUE(base::log::Contains("PopupMessage", base::log::Level::Error));
}

TEST_F(PelbinOpen, KeysAreTheMemberNames) {
  const struct {
    Popups key;
    int value;
    const char* address;
  } cases[] = {
      {Popups::PopupMessage, 0, "PopupMessage"},
      {Popups::PopupAnim1, 1, "PopupAnim1"},
      {Popups::PopupSikin, 4, "PopupSikin"},
      {Popups::PopupExamComfirm, 10, "PopupExamComfirm"},
      {Popups::PopupExamRetryLife, 13, "PopupExamRetryLife"},
      {Popups::PopupAnimEffect, 15, "PopupAnimEffect"},
      {Popups::PopupBattleComfirm, 19, "PopupBattleComfirm"},
      {Popups::PopupPaperChangeInfo, 21, "PopupPaperChangeInfo"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<int>(c.key), c.value) << c.address;
    EXPECT_EQ(PopupAddress(c.key), c.address);
  }
  // 22 is one past the highest value in the table; a number that names no member gives an empty
  // address.
  EXPECT_EQ(PopupAddress(static_cast<Popups>(22)), "");
}
