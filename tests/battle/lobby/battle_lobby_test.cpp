/*
 * Plays the lobby from the start button to the hand-over of the match, against an in-process
 * network, ad service and save file. OpenLobby sets the player's lives and video count and builds
 * the scene; StartByLife and StartByVideo then walk the two ways into matching. Saved() reads the
 * save file and Record() the record in memory, so a test can tell a change that was written from
 * one that was not. Tests that run several cases load the empty Shop scene between them, to drop
 * the previous lobby before the next OpenLobby.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_parts_gui.h"
#include "battle/lobby/battle_menu.h"
#include "battle/lobby/battle_popups_gui.h"
#include "battle/lobby/popup_battle_challenge.h"
#include "battle/match/battle_manager.h"
#include "engine/ui/canvas.h"
#include "frame/popup/popup_message.h"
#include "platform/ads/network.h"
#include "platform/net/reachability.h"
#include "platform/save/save_file.h"
#include "player/ad_core.h"
#include "support/battle_net_fixture.h"

using engine::Engine;

namespace {

const std::string kLobby = "Canvas/Lobby/";
const std::string kStart = kLobby + "Wait/MatchingButton";
const char* kShopOffer = "ライフが足りません\nライフを購入しますか？";
const char* kVideoOffer = "ライフが足りません\nCMを視聴して\n対戦に挑戦しますか?";

// The Battle scene's lobby with its controller and match driver, and the ad manager.
class BattleLobby : public BattleNetFixture {
 protected:
  void SetUp() override {
    BattleNetFixture::SetUp();
    // Reset here and again in TearDown, so a video left half played by one test does not reach the
    // next.
    platform::ads::Network::Reset();
    platform::net::SetReachable(true);
    RegisterBattlePopupTemplates();
    // An empty scene is enough: the shop offer needs a target to load, and the looping tests use
    // it to clear away the lobby.
    engine::SceneManager::Register("Shop", [] {});
    platform::save::SaveBool("BattleTutorial", true);
  }
  void TearDown() override {
    platform::ads::Network::Reset();
    BattleNetFixture::TearDown();
  }

  // The scene's objects, past their first frame, with `record` as the player's.
  void OpenLobby(float stamina, int diaryAdCount) {
    auto& record = *SVC::PlayerData()->Main;
    record.Stamina = stamina;
    record.DiaryAdCount = diaryAdCount;
    // Saved before the scene is built, so that Saved() has these values as its baseline even when
    // the test expects nothing to be spent.
    SVC::PlayerData()->SavePlayerData();
    auto ads = engine::GameObject::Create("AdCore")->AddComponent<AdCore>();
    auto controller = engine::GameObject::Create("BattleManager");
    auto switcher = controller->AddComponent<SwitchObject>();
    manager_ = controller->AddComponent<BattleManager>();
    BattleViews views;
    views.switchobject = switcher;
    auto canvas = ui::CreateCanvas("Canvas");
    switcher->_objects = {battle_scene::BuildLobbyView(canvas, views)};
    // The manager gets the views after the lobby has been built with them, and the switcher must
    // already be in views by then.
    manager_->SetViews(views);
    driver_ = MakeDriver();
    DeliverAds();
  }

  // Flushes the ad network first and then runs one frame, so that what the flush delivered can be
  // acted on before the test goes on.
  static void DeliverAds() {
    platform::ads::Network::Flush();
    Engine::Step();
  }
  // Walks the root objects of the loaded scenes and keeps each match, because a lookup by path
  // could not show that a popup was opened twice.
  static std::vector<engine::Ref<engine::GameObject>> PopupsNamed(const std::string& name) {
    std::vector<engine::Ref<engine::GameObject>> found;
    for (const auto& scene : engine::SceneManager::LoadedScenes())
      for (const auto& root : scene->RootObjects())
        if (root->Name() == name) found.push_back(root);
    return found;
  }
  // Loads through a service of its own, so the result comes from the save file and not from the
  // record the game holds in memory.
  static PlayerDataEntity Saved() {
    PlayerDataService saved;
    saved.LoadPlayerData();
    return *saved.Main;
  }
  static const PlayerDataEntity& Record() { return *SVC::PlayerData()->Main; }
  static bool Matching() { return Shown(kLobby + "Wait/MenuText") == "マッチング中"; }
  // Starts by the confirmation's OK.
  void StartByLife() {
    // A failed ASSERT leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    ASSERT_TRUE(ui::driver::Press(kStart));
    Engine::StepFrames(2);
    ASSERT_TRUE(ui::driver::Press("PopupBattleComfirm/Panel/Ok"));
    Engine::Step();
  }
  // Starts by a watched video.
  void StartByVideo() {
    ASSERT_TRUE(ui::driver::Press(kStart));
    Engine::StepFrames(2);
    // Needs less than one life and at least one video left; with no video left the same popup
    // carries the shop offer, and its OK would lead to the shop.
    ASSERT_EQ(Shown("PopupMessage/Panel/Message"), kVideoOffer);
    ASSERT_TRUE(ui::driver::Press("PopupMessage/Panel/Ok"));
    Engine::Step();
    // The reward is earned before the video closes, and DeliverAds then brings both results to the
    // game. Matching does not start here yet: it follows one second later, so callers have to step
    // time themselves.
    ASSERT_TRUE(platform::ads::Network::EarnReward());
    ASSERT_TRUE(platform::ads::Network::CloseVideo());
    DeliverAds();
  }

  engine::Ref<BattleManager> manager_;
  // Hides a member of the same name in BattleNetFixture; code that needs that one must write
  // BattleNetFixture::driver_.
  engine::Ref<PhotonScene> driver_;
};

TEST_F(BattleLobby, TheGateFollowsLivesAndTodaysVideos) {
  struct Case {
    float stamina;
    int diaryAdCount;
    const char* popup;
    const char* message;
  };
  // A whole life leads to the confirmation whatever the video count. Half a life is not enough, so
  // the video count decides: 0 gives the shop offer, 1 the video offer.
  for (const Case c : {Case{1.0f, 0, "PopupBattleComfirm", "ライフを1つ使って\n対戦しますか?"},
                       Case{0.5f, 0, "PopupMessage", kShopOffer}, Case{0.5f, 1, "PopupMessage", kVideoOffer}}) {
    SCOPED_TRACE(c.message);
    OpenLobby(c.stamina, c.diaryAdCount);
    ASSERT_TRUE(ui::driver::Press(kStart));
    Engine::StepFrames(2);
    EXPECT_EQ(Shown(std::string(c.popup) + "/Panel/Message"), c.message);
    ASSERT_TRUE(ui::driver::Press(std::string(c.popup) + "/Panel/Close"));
    Engine::StepFrames(2);
    // Closing without OK spends nothing, and the start button opens the gate again.
    EXPECT_FLOAT_EQ(Saved().Stamina, c.stamina);
    EXPECT_EQ(Saved().DiaryAdCount, c.diaryAdCount);
    EXPECT_FALSE(Matching());
    ASSERT_TRUE(ui::driver::Press(kStart));
    Engine::StepFrames(2);
    EXPECT_TRUE(ui::driver::IsShown(c.popup));
    ASSERT_TRUE(ui::driver::Press(std::string(c.popup) + "/Panel/Close"));
    // Leaves the lobby behind, so the next case's paths cannot find objects of this one.
    engine::SceneManager::LoadSceneAsync("Shop");
    Engine::StepFrames(3);
  }
}

TEST_F(BattleLobby, TheConfirmationSpendsOneLifeSavedAtOnceAndStartsMatching) {
  OpenLobby(1.0f, 0);
  ASSERT_NO_FATAL_FAILURE(StartByLife());
  // The life is gone from the save file one frame after OK, before a room has been joined, so
  // quitting during matching does not keep it.
  EXPECT_FLOAT_EQ(Saved().Stamina, 0.0f);
  EXPECT_TRUE(Matching());
  EXPECT_TRUE(ui::driver::IsShown(kLobby + "Wait/WaitingText"));
  for (const char* hidden :
       {"Wait/MatchingButton", "Wait/PlayerScore", "Wait/SelectFlame", "Wait/RankingButton", "Wait/TutorialButton"})
    EXPECT_FALSE(ui::driver::IsShown(kLobby + hidden)) << hidden;
  EXPECT_TRUE(StepUntil([] { return Client().InRoom(); }));
}

TEST_F(BattleLobby, TheShopOfferLoadsTheShop) {
  OpenLobby(0.5f, 0);
  ASSERT_TRUE(ui::driver::Press(kStart));
  Engine::StepFrames(2);
  ASSERT_TRUE(ui::driver::Press("PopupMessage/Panel/Ok"));
  EXPECT_TRUE(StepUntil([] { return engine::SceneManager::ActiveSceneName() == "Shop"; }));
}

TEST_F(BattleLobby, TheVideoSpendsTodaysLastViewAndMatchingStartsOneSecondAfterTheReward) {
  OpenLobby(0.5f, 1);
  ASSERT_NO_FATAL_FAILURE(StartByVideo());
  EXPECT_EQ(Record().DiaryAdCount, 0);
  EXPECT_EQ(Saved().DiaryAdCount, 0);
  // The video is paid for with a view, not with a life, so the half life stays.
  EXPECT_FLOAT_EQ(Saved().Stamina, 0.5f);
  // The two steps bracket the delay: at 0.9 s matching must not have begun, at 1.1 s it must have.
  Engine::StepSeconds(0.9);
  EXPECT_FALSE(Matching());
  Engine::StepSeconds(0.2);
  EXPECT_TRUE(Matching());
}

TEST_F(BattleLobby, ASecondTapStartsNothingMore) {
  // Two taps before the popup is there, then a tap while it is open: one popup, one life.
  OpenLobby(3.0f, 0);
  ASSERT_TRUE(ui::driver::Press(kStart));
  ASSERT_TRUE(ui::driver::Press(kStart));
  Engine::StepFrames(2);
  // Calls the menu directly instead of pressing the button, so the refusal has to come from
  // StartMatching itself and not from a popup covering the button.
  BattleMenu::main->StartMatching();
  Engine::StepFrames(2);
  EXPECT_EQ(PopupsNamed("PopupBattleComfirm").size(), 1u);
  // Confirms each popup found, so a duplicate would also show up as a second life spent: 3.0 must
  // end at 2.0, not 1.0.
  for (const auto& popup : PopupsNamed("PopupBattleComfirm")) ASSERT_TRUE(ui::driver::Press(popup->Find("Panel/Ok")));
  Engine::StepFrames(2);
  // While matching, a start spends nothing either.
  BattleMenu::main->StartMatching();
  Engine::StepFrames(2);
  EXPECT_TRUE(PopupsNamed("PopupBattleComfirm").empty());
  EXPECT_FLOAT_EQ(Saved().Stamina, 2.0f);

  // The video's offer is opened once as well.
  engine::SceneManager::LoadSceneAsync("Shop");
  Engine::StepFrames(3);
  OpenLobby(0.5f, 2);
  ASSERT_TRUE(ui::driver::Press(kStart));
  ASSERT_TRUE(ui::driver::Press(kStart));
  Engine::StepFrames(2);
  EXPECT_EQ(PopupsNamed("PopupMessage").size(), 1u);
}

TEST_F(BattleLobby, AMatchThatNeverStartsReturnsToTheLobbyAndGivesTheLifeBack) {
  struct Case {
    bool byVideo;
    const char* notice;
    float stamina;
  };
  for (const Case c : {Case{false, "対戦相手が見つかりませんでした\nライフをお返しします", 1.0f},
                       Case{true, "対戦相手が見つかりませんでした\nもう一度お試しください", 0.5f}}) {
    SCOPED_TRACE(c.notice);
    // A room whose matching window never ends.
    auto& peer = NewPeer();
    // Each case uses a room name of its own, so the second cannot end up in the room of the first.
    ASSERT_TRUE(peer.Join(c.byVideo ? "222222" : "111111"));
    peer.StampCreateAt(-100000);
    // Both cases begin with one video view. The life case must end with its view untouched and its
    // stamina back at 1.0; the video case ends with 0 views and its half life, since the view is
    // not returned.
    OpenLobby(c.byVideo ? 0.5f : 1.0f, 1);
    if (c.byVideo) {
      ASSERT_NO_FATAL_FAILURE(StartByVideo());
      // Steps past the one-second delay between the reward and the start of matching.
      Engine::StepSeconds(1.05);
    } else {
      ASSERT_NO_FATAL_FAILURE(StartByLife());
    }
    ASSERT_TRUE(Matching());
    const double startedAt = engine::Time::Now();
    ASSERT_TRUE(StepUntil([] { return Client().InRoom(); }, 200));
    // Joining took an unknown number of frames, so the step is worked out from the start time: it
    // stops 0.5 s before the timeout, and the 1 s step below ends about 0.5 s after it.
    Engine::StepSeconds(startedAt + BattleMenu::kMatchingTimeoutSeconds - 0.5 - engine::Time::Now());
    EXPECT_TRUE(Matching());
    EXPECT_FALSE(ui::driver::IsShown("PopupMessage"));

    Engine::StepSeconds(1);
    EXPECT_EQ(Shown("PopupMessage/Panel/Message"), c.notice);
    EXPECT_FLOAT_EQ(Saved().Stamina, c.stamina);
    EXPECT_EQ(Saved().DiaryAdCount, c.byVideo ? 0 : 1);
    EXPECT_FALSE(Matching());
    EXPECT_TRUE(ui::driver::IsShown(kStart));
    EXPECT_FALSE(ui::driver::IsShown(kLobby + "Wait/WaitingText"));
    // Giving up must also leave the room, or a late opponent could still be matched with a player
    // who is back in the lobby.
    EXPECT_TRUE(StepUntil([] { return !Client().InRoom(); }, 120));
    ASSERT_TRUE(ui::driver::Press("PopupMessage/Panel/Ok"));
    Engine::Step();

    // The lobby starts again.
    ASSERT_TRUE(ui::driver::Press(kStart));
    Engine::StepFrames(2);
    // The returned life brings the confirmation back. After the video case no view is left, so its
    // PopupMessage is now the shop offer; the check looks at the popup's name alone.
    EXPECT_TRUE(ui::driver::IsShown(c.byVideo ? "PopupMessage" : "PopupBattleComfirm"));
    peers_.clear();
    engine::SceneManager::LoadSceneAsync("Shop");
    Engine::StepFrames(3);
  }
}

TEST_F(BattleLobby, AConnectionThatFailsGivesTheLifeBack) {
  OpenLobby(1.0f, 0);
  // Cut before the start, so the life is spent first and the connection fails afterwards; the test
  // sees the saved stamina go from 1 to 0 and back to 1.
  Client().SetLinkLost(true);
  ASSERT_NO_FATAL_FAILURE(StartByLife());
  EXPECT_FLOAT_EQ(Saved().Stamina, 0.0f);
  ASSERT_TRUE(StepUntil([] { return ui::driver::IsShown("PopupMessage"); }, 700));
  EXPECT_EQ(Shown("PopupMessage/Panel/Message"), "サーバーに接続できませんでした\nホームに戻ります");
  EXPECT_FLOAT_EQ(Saved().Stamina, 1.0f);
}

TEST_F(BattleLobby, TheRecordPanelShowsRecordGradeAndStreak) {
  struct Case {
    int exp;
    int streak;
    const char* rank;
    const char* streakLine;
  };
  // A beginner has no grade yet, as in the header: no line, never a grade 101.
  for (const Case c : {Case{0, 1, "", ""}, Case{1, 0, "検定ランク100級", ""}, Case{42, 2, "検定ランク59級", "2連勝中"},
                       Case{100, 3, "検定ランク1級", "3連勝中"}}) {
    SCOPED_TRACE(c.rank);
    // Record and counters are set before OpenLobby, which saves the record and builds the panel
    // that reads them.
    SVC::PlayerData()->Main->Exp = c.exp;
    SVC::PlayerData()->Main->UserName = "<b>ゆうき</b>";
    platform::save::SaveInt(PhotonParams::BattlePath + "win", 7);
    platform::save::SaveInt(PhotonParams::BattlePath + "lose", 3);
    platform::save::SaveInt(PhotonParams::BattlePath + "continuewin", c.streak);
    OpenLobby(1.0f, 0);
    EXPECT_EQ(Shown(kLobby + "Wait/PlayerScore/Rank"), c.rank);
    EXPECT_EQ(Shown(kLobby + "Wait/PlayerScore/Score"), "戦績:7勝3敗");
    EXPECT_EQ(Shown(kLobby + "Wait/PlayerScore/Streak"), c.streakLine);
    EXPECT_EQ(Shown(kLobby + "Wait/PlayerScore/Name"), "<b>ゆうき</b>");
    // With rich text off, the tags a player types into the name are shown as characters instead of
    // changing the look.
    EXPECT_FALSE(ui::driver::Find(kLobby + "Wait/PlayerScore/Name")->GetComponent<ui::Text>()->richText);
    EXPECT_FALSE(Shown(kLobby + "Wait/SelectFlame/MenuMessage").empty());
    engine::SceneManager::LoadSceneAsync("Shop");
    Engine::StepFrames(3);
  }
}

TEST_F(BattleLobby, ThePresentationTellsPlayersApartByTheirIdAndHandsTheMatchOver) {
  SVC::PlayerData()->Main->Exp = 0;
  platform::save::SaveInt(PhotonParams::BattlePath + "continuewin", 2);
  OpenLobby(1.0f, 0);
  ASSERT_NO_FATAL_FAILURE(StartByLife());
  ASSERT_TRUE(StepUntil([] { return Client().InRoom(); }));
  // An opponent of the same name.
  auto& peer = NewPeer(kLocalName);
  // Set before the join, so rank and streak are in place when the match begins. A streak of 1 is
  // below the 2 needed for a line, so Enemy/Streak stays empty.
  peer.Client().SetLocalPlayerProperties({{"UserRank", 50}, {"ContinueWinCount", 1}});
  ASSERT_TRUE(peer.Join(Client().CurrentRoom()->name));
  ASSERT_TRUE(StepUntil([] { return ui::driver::IsShown(kLobby + "Matching"); }, 400));
  const double shownAt = engine::Time::Now();
  Engine::StepFrames(2);

  const std::string panel = kLobby + "Matching/";
  EXPECT_FALSE(ui::driver::IsShown(kLobby + "Wait"));
  EXPECT_EQ(Shown(panel + "Player/Name"), kLocalName);
  // Unlike the record panel, the presentation gives a beginner with 0 experience grade 100.
  EXPECT_EQ(Shown(panel + "Player/Rank"), "100級");
  EXPECT_EQ(Shown(panel + "Player/Streak"), "2連勝中");
  EXPECT_EQ(Shown(panel + "Enemy/Name"), kLocalName);
  EXPECT_EQ(Shown(panel + "Enemy/Rank"), "50級");
  EXPECT_EQ(Shown(panel + "Enemy/Streak"), "");
  EXPECT_EQ(Shown(panel + "VS"), "VS");
  EXPECT_EQ(manager_->MyName(), kLocalName);
  EXPECT_EQ(manager_->EnemyName(), kLocalName);
  // The pictures follow the grades: 100 falls in the band of picture 1 and 50 in that of picture
  // 5.
  EXPECT_EQ(manager_->MyImagePath(), "Assets/AddressResorce/Texture/_ankimage1.png");
  EXPECT_EQ(manager_->EnemyImagePath(), "Assets/AddressResorce/Texture/_ankimage5.png");

  // The questions are handed over after 5 s and answering opens 3 s later.
  Engine::StepSeconds(shownAt + 4.9 - engine::Time::Now());
  EXPECT_TRUE(ui::driver::IsShown("Canvas/Lobby"));
  Engine::StepSeconds(0.2);
  EXPECT_FALSE(ui::driver::IsShown("Canvas/Lobby"));
  EXPECT_EQ(BattleNetFixture::driver_.answerTypes.size(), 20u);
  Engine::StepSeconds(2.7);
  EXPECT_FALSE(Room<bool>(PhotonRoomCustomPropertyType::IsGameStart));
  EXPECT_TRUE(StepUntil([] { return Room<bool>(PhotonRoomCustomPropertyType::IsGameStart); }, 30));
}

TEST_F(BattleLobby, TheRankPictureFollowsTheGradeInBandsOfTen) {
  struct Case {
    int grade;
    int picture;
  };
  // Grade 1 and anything below it give picture 10. From there each band ends on a multiple of ten:
  // 2 to 10 give 9, 11 to 20 give 8, and so on down to picture 1 from 81 upwards, where 101 stays
  // at 1 too.
  for (const Case c : {Case{-3, 10}, Case{1, 10}, Case{2, 9}, Case{10, 9}, Case{11, 8}, Case{20, 8}, Case{21, 7},
                       Case{50, 5}, Case{51, 4}, Case{71, 2}, Case{80, 2}, Case{81, 1}, Case{101, 1}}) {
    EXPECT_EQ(BattleMenu::ReflashRankImagePath(c.grade),
              "Assets/AddressResorce/Texture/_ankimage" + std::to_string(c.picture) + ".png")
        << c.grade;
  }
}

}  // namespace
