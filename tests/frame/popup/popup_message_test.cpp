/*
 * Follows the message popup from a button press to its release. Callbacks write their names into a
 * shared list, so a test can compare both which ones ran and in what order. They run during the
 * press itself, whereas the popup and its release message wait for the end of the frame, which is
 * why checks stand on both sides of a step.
 */
#include "frame/popup/popup_message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.h"
#include "support/popup_fixture.h"

using ui::driver::Press;

namespace {

constexpr const char* kReleaseLog = "メモリを解放します";

class PopupMessageTest : public PopupFixture {
 protected:
  // A message popup whose every action writes its name into `calls`.
  engine::Ref<PopupMessage> OpenRecorded(const std::string& message = "テスト") {
    auto popup = OpenPopup<PopupMessage>(Popups::PopupMessage);
    // An empty reference is handed back as it is, so the caller's assertion fails instead of Init
    // being called on nothing.
    if (!popup) return popup;
    popup->Init(message, [this] { calls.push_back("action"); });
    Record(popup);
    return popup;
  }
  // Kept apart from OpenRecorded so that a test which calls another form of Init can record the
  // same hooks.
  void Record(const engine::Ref<PopupMessage>& popup) {
    popup->OnOk = [this] { calls.push_back("OnOk"); };
    popup->OnCancel = [this] { calls.push_back("OnCancel"); };
    popup->OnHide = [this] { calls.push_back("OnHide"); };
  }
  static engine::Ref<engine::GameObject> Button(const engine::Ref<PopupMessage>& popup, const char* name) {
    // Searches below this popup's own root. Two open message popups share one name, so a path from
    // the scene could not tell them apart.
    return popup->Owner()->Find(std::string("Panel/") + name);
  }

  // The callbacks write here through the fixture. Tests that loop have to clear it before each
  // round, or earlier names would remain.
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(PopupMessageTest, OkRunsOnOkThenOnHideThenTheActionAndThePopupGoesAtTheEndOfTheFrame) {
  auto popup = OpenRecorded("ライフが足りません");
  ASSERT_TRUE(popup);
  EXPECT_EQ(ui::driver::TextOf("PopupMessage/Panel/Message"), "ライフが足りません");

  ASSERT_TRUE(Press("PopupMessage/Panel/Ok"));
  EXPECT_EQ(calls, (Calls{"OnOk", "OnHide", "action"}));
  EXPECT_TRUE(popup) << "destruction waits for the end of the frame";
  // The release message belongs to the destruction, so it must not appear while the popup is still
  // waiting to go.
  EXPECT_FALSE(base::log::Contains(kReleaseLog));

  engine::Engine::Step();
  EXPECT_FALSE(popup);
  EXPECT_FALSE(ui::driver::Find("PopupMessage"));
  EXPECT_TRUE(base::log::Contains(kReleaseLog, base::log::Level::Info));
}

TEST_F(PopupMessageTest, APopupThatIsClosingIgnoresFurtherPressesInTheSameFrame) {
  const struct {
    const char* first;
    const char* second;
    Calls expected;
  } cases[] = {
      {"Ok", "Ok", {"OnOk", "OnHide", "action"}},
      {"Ok", "Close", {"OnOk", "OnHide", "action"}},
      {"Close", "Ok", {"OnCancel", "OnHide"}},
      {"Close", "Close", {"OnCancel", "OnHide"}},
  };
  for (const auto& c : cases) {
    calls.clear();
    auto popup = OpenRecorded();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(Press(Button(popup, c.first))) << c.first;
    // The second press falls in the same frame, while the popup still exists, and has to be
    // refused. For Ok then Close the list stays at OnOk, OnHide, action, with no OnCancel added.
    EXPECT_FALSE(Press(Button(popup, c.second))) << c.first << " then " << c.second;
    EXPECT_EQ(calls, c.expected) << c.first << " then " << c.second;
    engine::Engine::Step();
    EXPECT_FALSE(popup);
  }
}

TEST_F(PopupMessageTest, CloseButtonsCancelWithoutTheOkActions) {
  for (const char* button : {"Close", "SecondButton"}) {
    calls.clear();
    auto popup = OpenPopup<PopupMessage>(Popups::PopupMessage);
    ASSERT_TRUE(popup);
    // The form with two labels is needed here because SecondButton is hidden otherwise. The action
    // belongs to Ok, so neither button in this loop may run it.
    popup->Init("削除しますか？", "はい", "いいえ", [this] { calls.push_back("action"); });
    Record(popup);
    ASSERT_TRUE(Press(Button(popup, button))) << button;
    EXPECT_EQ(calls, (Calls{"OnCancel", "OnHide"})) << button;
    engine::Engine::Step();
    EXPECT_FALSE(popup) << button;
  }
}

TEST_F(PopupMessageTest, PlainNoticeClosesWithoutAnyAction) {
  auto popup = OpenPopup<PopupMessage>(Popups::PopupMessage);
  ASSERT_TRUE(popup);
  // No action and no hooks are set, so closing has to cope with all of them being empty.
  popup->Init("通信に失敗しました", nullptr);
  ASSERT_TRUE(Press("PopupMessage/Panel/Ok"));
  engine::Engine::Step();
  EXPECT_FALSE(popup);
}

TEST_F(PopupMessageTest, TwoButtonFormShowsTheSecondButtonWithBothLabels) {
  auto popup = OpenPopup<PopupMessage>(Popups::PopupMessage);
  ASSERT_TRUE(popup);
  // The template starts with the second button hidden; the Init with two labels is what shows it.
  EXPECT_FALSE(ui::driver::IsShown("PopupMessage/Panel/SecondButton"));
  popup->Init("購入しますか？", "はい", "いいえ", nullptr);
  EXPECT_TRUE(ui::driver::IsShown("PopupMessage/Panel/SecondButton"));
  EXPECT_EQ(ui::driver::TextOf("PopupMessage/Panel/Ok/Label"), "はい");
  EXPECT_EQ(ui::driver::TextOf("PopupMessage/Panel/SecondButton/Label"), "いいえ");
  EXPECT_EQ(ui::driver::TextOf("PopupMessage/Panel/Message"), "購入しますか？");
}

TEST_F(PopupMessageTest, ClosingTheUpperOfTwoPopupsLeavesTheLowerWorking) {
  auto lower = OpenPopup<PopupMessage>(Popups::PopupMessage);
  // Opened second, so it lies on top of the first.
  auto upper = OpenPopup<PopupMessage>(Popups::PopupMessage);
  ASSERT_TRUE(lower && upper);
  lower->Init("下", [this] { calls.push_back("lower"); });
  upper->Init("上", [this] { calls.push_back("upper"); });

  EXPECT_FALSE(Press(Button(lower, "Ok"))) << "the upper popup covers the lower one";
  ASSERT_TRUE(Press(Button(upper, "Close")));
  // The upper popup covers the lower one until it is really destroyed, so the frame has to end
  // before the lower one can be pressed.
  engine::Engine::Step();
  EXPECT_FALSE(upper);
  ASSERT_TRUE(lower);

  ASSERT_TRUE(Press(Button(lower, "Ok")));
  // The upper popup was cancelled, so its action is missing from the list.
  EXPECT_EQ(calls, (Calls{"lower"}));
  engine::Engine::Step();
  EXPECT_FALSE(lower);
}

TEST_F(PopupMessageTest, UnloadingItsSceneReleasesThePopup) {
  // The next scene needs no content; loading it is just a way to unload the current one.
  engine::SceneManager::Register("Next", [] {});
  auto popup = OpenRecorded();
  ASSERT_TRUE(popup);
  engine::SceneManager::LoadSceneAsync("Next");
  // The load is asynchronous, so the old scene and its popup are given two frames to go.
  engine::Engine::StepFrames(2);
  EXPECT_FALSE(popup);
  // The hooks and the action are set, so an empty list shows that an unload counts neither as Ok
  // nor as a cancel.
  EXPECT_TRUE(calls.empty()) << "an unload presses nothing";
  EXPECT_TRUE(base::log::Contains(kReleaseLog, base::log::Level::Info));
}
