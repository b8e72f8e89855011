/*
 * Moves a switcher among four child views and compares the views shown, the state number and the
 * recorded calls. Switch, Next, Prev and Add change the state and run the one-shot actions
 * registered for the view they bring up. SelectPowerView and SelectPowerHide only show or hide a
 * view and leave the state alone; for view 2, showing also calls the static hook and a one-shot
 * view action. The hook is shared by all switchers, so it has to be reset after each test.
 */
#include "frame/switch/switch_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace {

// A screen with four views (0 lobby, 1 question, 2 answer overlay, 3 result) and the battle's
// hook recorded.
class SwitchObjectTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    auto screen = engine::GameObject::Create("Screen");
    switcher_ = screen->AddComponent<SwitchObject>();
    for (int i = 0; i < 4; ++i)
      switcher_->_objects.push_back(engine::GameObject::Create("View" + std::to_string(i), screen));
    // Every test starts with view 0 alone shown and state 0.
    switcher_->Switch(0);
  }
  void TearDown() override {
    // The hooks set in these tests capture the fixture, so one left behind would call into a
    // destroyed object during a later test.
    SwitchObject::AnswerOverlayHook = nullptr;
    EngineFixture::TearDown();
  }

  // Which views are shown, as "0100".
  std::string Shown() const {
    std::string out;
    for (const auto& view : switcher_->_objects) out += view->ActiveSelf() ? '1' : '0';
    return out;
  }
  void Register(int index, const std::string& name) {
    // The name is captured by value because the action runs long after this call has returned.
    switcher_->AddSwitchAction(index, [this, name] { calls_.push_back(name); });
  }

  engine::Ref<SwitchObject> switcher_;
  std::vector<std::string> calls_;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(SwitchObjectTest, TheLatestSwitcherIsMain) {
  EXPECT_TRUE(SwitchObject::main == switcher_);
  auto later = engine::GameObject::Create("Other")->AddComponent<SwitchObject>();
  EXPECT_TRUE(SwitchObject::main == later);
}

TEST_F(SwitchObjectTest, MovesShowOneViewAndOutOfRangeMovesChangeNothing) {
  // Each row starts at view startAt, makes one move and gives the views and state expected. Add
  // keeps what is already shown: from view 1, Add(2) gives "0110" with state 2, where Switch(2)
  // would give "0010". The lambdas capture nothing, so they convert to plain function pointers.
  const struct {
    const char* name;
    void (*move)(SwitchObject&);
    int startAt;
    std::string shown;
    int state;
  } cases[] = {
      {"Switch(2)", [](SwitchObject& s) { s.Switch(2); }, 0, "0010", 2},
      {"Switch(n)", [](SwitchObject& s) { s.Switch(4); }, 1, "0100", 1},
      {"Switch(-1)", [](SwitchObject& s) { s.Switch(-1); }, 1, "0100", 1},
      {"Next()", [](SwitchObject& s) { s.Next(); }, 1, "0010", 2},
      {"Next() on the last", [](SwitchObject& s) { s.Next(); }, 3, "0001", 3},
      {"Prev()", [](SwitchObject& s) { s.Prev(); }, 1, "1000", 0},
      {"Prev() on the first", [](SwitchObject& s) { s.Prev(); }, 0, "1000", 0},
      {"Add(2) after Switch(1)", [](SwitchObject& s) { s.Add(2); }, 1, "0110", 2},
      {"Add(4)", [](SwitchObject& s) { s.Add(4); }, 1, "0100", 1},
  };
  for (const auto& c : cases) {
    switcher_->Switch(c.startAt);
    calls_.clear();
    // Registered after the starting switch, so it is still waiting during the move. A move that is
    // refused, such as Next on the last view, must not run the current view's action again.
    Register(c.startAt, "kept");
    c.move(*switcher_);
    EXPECT_EQ(Shown(), c.shown) << c.name;
    EXPECT_EQ(switcher_->_nowState, c.state) << c.name;
    EXPECT_TRUE(calls_.empty()) << c.name << " runs another view's action";
    // Drops the waiting action. The one for view 0 from the first row would otherwise run when the
    // Prev row moves from 1 to 0.
    switcher_->ClearSwitchAction();
  }
}

TEST_F(SwitchObjectTest, ActionsRunOnceInOrderWhenTheirViewIsShown) {
  Register(1, "first");
  Register(3, "result");
  Register(1, "second");
  switcher_->Switch(1);
  EXPECT_EQ(calls_, (Calls{"first", "second"}));
  // Running view 1's two actions removed them, and the one for view 3 keeps waiting.
  ASSERT_EQ(switcher_->_switchAction.size(), 1u);
  EXPECT_EQ(switcher_->_switchAction[0].Number, 3);

  switcher_->Switch(1);
  EXPECT_EQ(calls_.size(), 2u) << "a shown view's actions are gone";
  // Goes through view 2, which has no action, to view 3.
  switcher_->Next();
  switcher_->Next();
  EXPECT_EQ(calls_, (Calls{"first", "second", "result"}));
  EXPECT_TRUE(switcher_->_switchAction.empty());
}

TEST_F(SwitchObjectTest, EveryWayOfShowingAViewRunsItsActions) {
  const struct {
    const char* name;
    void (*move)(SwitchObject&);
  } cases[] = {{"Switch", [](SwitchObject& s) { s.Switch(1); }},
               {"Add", [](SwitchObject& s) { s.Add(1); }},
               {"Next", [](SwitchObject& s) { s.Next(); }},
               {"Prev", [](SwitchObject& s) {
                  s.Switch(2);
                  s.Prev();
                }}};
  for (const auto& c : cases) {
    // Leaves view 1 hidden, so that each move really shows it. Next gets there from 0, and Prev
    // from 2.
    switcher_->Switch(0);
    calls_.clear();
    Register(1, "shown");
    c.move(*switcher_);
    EXPECT_EQ(calls_, (Calls{"shown"})) << c.name;
  }
}

TEST_F(SwitchObjectTest, ActionsMayRegisterAndClearWhileRunning) {
  // The action empties and refills the list that is just being worked through, so the switcher
  // must not depend on that list staying unchanged. What it registers for view 1 waits for the
  // next showing and does not join the present run.
  switcher_->AddSwitchAction(1, [this] {
    calls_.push_back("clears");
    switcher_->ClearSwitchAction();
    Register(1, "next time");
  });
  Register(2, "cleared");
  switcher_->Switch(1);
  EXPECT_EQ(calls_, (Calls{"clears"}));
  switcher_->Switch(2);
  switcher_->Switch(1);
  EXPECT_EQ(calls_, (Calls{"clears", "next time"}));
}

TEST_F(SwitchObjectTest, ClearSwitchActionDropsEveryAction) {
  Register(1, "a");
  Register(2, "b");
  switcher_->ClearSwitchAction();
  switcher_->Switch(1);
  switcher_->Switch(2);
  EXPECT_TRUE(calls_.empty());
}

TEST_F(SwitchObjectTest, TheAnswerOverlayClaimsTheAnswerStartsTheCountdownAndRunsItsViewActionOnce) {
  SwitchObject::AnswerOverlayHook = [this] {
    calls_.push_back("claim");
    calls_.push_back("timer");
  };
  switcher_->Switch(1);
  // Waits for a switch to view 2. Showing that view as an overlay must neither run nor remove it.
  Register(2, "registered");
  // There is room for one view action, and the second call replaces the first.
  switcher_->SetViewAction([this] { calls_.push_back("replaced"); });
  switcher_->SetViewAction([this] { calls_.push_back("board"); });

  switcher_->SelectPowerView(2);
  // The question view stays visible beneath the overlay, and the state remains that of view 1.
  EXPECT_EQ(Shown(), "0110");
  EXPECT_EQ(switcher_->_nowState, 1);
  EXPECT_EQ(calls_, (Calls{"claim", "timer", "board"}));

  switcher_->SelectPowerHide(2);
  switcher_->SelectPowerView(2);
  EXPECT_EQ(calls_, (Calls{"claim", "timer", "board", "claim", "timer"})) << "the view action is one-shot";
  EXPECT_EQ(switcher_->_switchAction.size(), 1u) << "registered actions wait for a real switch";
}

TEST_F(SwitchObjectTest, OtherViewsAndAScreenOutsideTheBattleOnlyShowOrHide) {
  SwitchObject::AnswerOverlayHook = [this] { calls_.push_back("claim"); };
  switcher_->SetViewAction([this] { calls_.push_back("board"); });
  // View 1 is not the answer overlay, so it triggers neither the hook nor the view action. The
  // action stays stored and runs below, when view 2 is shown.
  switcher_->SelectPowerView(1);
  EXPECT_EQ(Shown(), "1100");
  EXPECT_TRUE(calls_.empty());

  SwitchObject::AnswerOverlayHook = nullptr;  // outside the battle
  switcher_->SelectPowerView(2);
  EXPECT_EQ(calls_, (Calls{"board"}));
  // Views 0, 1 and 2 are shown by now, so hiding view 0 leaves "0110"; 7 and -1 are out of range
  // and change nothing. The state stays 0 although its view is hidden.
  switcher_->SelectPowerHide(0);
  switcher_->SelectPowerHide(7);
  switcher_->SelectPowerView(-1);
  EXPECT_EQ(Shown(), "0110");
  EXPECT_EQ(switcher_->_nowState, 0);
}
