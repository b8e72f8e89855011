/*
 * Tests what the header shows and when: grade, badge, lives, papers and diamonds, its visibility
 * in each scene, and its place under a notch. The header reads the record when a scene loads, when
 * ReflashHeader is called and when a paid balance arrives; a plain change to the record does not
 * redraw it. One header lives on across scenes, so the tests compare the same object before and
 * after loads. The grade shown is 101 - Exp, and the diamonds are the free ones in the record plus
 * the paid ones from the server.
 */
#include <gtest/gtest.h>

#include "base/log/log.h"
#include "engine/ui/rect_transform.h"
#include "platform/save/save_file.h"
#include "player/playfab/playfab_login.h"
#include "support/player_core_fixture.h"

using engine::Engine;

namespace {

using PlayerCoreHeader = PlayerCoreFixture;

TEST_F(PlayerCoreHeader, ShowsTheSavedRecordAndRedrawsAtEverySceneLoad) {
  // Written through a separate service before the boot, so the values on the header must have come
  // from the save.
  PlayerDataService saved;
  saved.Main->Exp = 20;
  saved.Main->Stamina = 1234.5f;
  saved.Main->Coin = 7;
  saved.Main->Diamond = 1500;
  saved.SavePlayerData();
  ASSERT_NO_FATAL_FAILURE(BootToHome());

  // 101 - 20 = 81, and the unit stands in an object of its own.
  EXPECT_EQ(HeaderText("RankButton/Rank"), "81");
  EXPECT_TRUE(HeaderShows("RankButton/Unit"));
  EXPECT_EQ(HeaderText("Life/Count"), "1,235") << "lives are rounded, halves away from zero";
  EXPECT_EQ(HeaderText("Paper/Count"), "7");
  EXPECT_EQ(HeaderText("Diamond/Count"), "1,500");
  EXPECT_EQ(BadgeFile(), "_ankimage1.png");

  auto purse = CreatePurse("header-refresh-device", 30);
  ASSERT_EQ(purse->DiamondCount, 30);
  Record().Coin = 12;
  Record().Exp = 45;
  EXPECT_EQ(HeaderText("Paper/Count"), "7") << "nothing redraws before the next scene load";

  ASSERT_NO_FATAL_FAILURE(Go(Scenes::Shop));
  EXPECT_EQ(HeaderText("Paper/Count"), "12");
  EXPECT_EQ(HeaderText("Diamond/Count"), "1,530") << "free plus paid";
  EXPECT_EQ(HeaderText("RankButton/Rank"), "56");
  // Exp 45 gives grade 56, which lies in the band from 60 to 51 with badge 4.
  EXPECT_EQ(BadgeFile(), "_ankimage4.png");
  EXPECT_TRUE(base::log::Contains("パラメータを読み込みます", base::log::Level::Info));

  auto animator = Header()->_anim;
  ASSERT_TRUE(animator);
  // The animation must be at rest here, or finding it playing after the load would prove nothing.
  EXPECT_FALSE(animator->IsPlaying());
  engine::SceneManager::LoadSceneAsync("Home");
  // Stepped by hand to stop at the frame in which Home becomes active, before the animation has
  // time to end. The limit of 60 frames keeps a failed load from hanging the test.
  for (int frame = 0; frame < 60 && engine::SceneManager::ActiveSceneName() != "Home"; ++frame) Engine::Step();
  ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Home");
  EXPECT_TRUE(animator->IsPlaying()) << "every scene load replays the header's animation";
}

TEST_F(PlayerCoreHeader, ABalanceThatArrivesAfterARetriedLoginShowsAtOnce) {
  const std::string identity = "7a6b5c4d-3e2f-4a1b-8c9d-0e1f2a3b4c5d";
  // The identity is stored before the boot so that the game logs in to the account credited below.
  platform::save::SaveString(PlayFabLogin::kOriginalUuidKey, identity);
  // The account has to exist before diamonds can be credited to it, so the test logs in once
  // itself.
  platform::backend::Client().LoginWithCustomId(identity, true, {}, {});
  Settle();
  CreditDiamonds(identity, 50);
  PlayFabLogin::CreatedPlayFabAccount();
  // Set before the boot so that the game's first login fails and the header starts with the free
  // diamonds alone.
  platform::backend::Client().SetFailure(platform::backend::errors::kDatabaseBusy);
  ASSERT_NO_FATAL_FAILURE(BootToHome());
  const int free = Record().Diamond;
  ASSERT_EQ(HeaderText("Diamond/Count"), std::to_string(free)) << "the first login failed";

  platform::backend::Client().SetFailure("");
  // The next retry comes after its delay, however many have failed so far.
  for (int second = 0; second < 70 && !base::log::Contains("仮想通貨 DI : 50"); ++second) {
    // Time moves in steps of one second, and the requests started in each are settled before the
    // log is read again.
    Engine::StepSeconds(1);
    Settle();
  }
  Engine::StepFrames(2);
  ASSERT_TRUE(base::log::Contains("仮想通貨 DI : 50", base::log::Level::Info));
  EXPECT_EQ(HeaderText("Diamond/Count"), std::to_string(free + 50)) << "no scene change needed";
}

TEST_F(PlayerCoreHeader, GradeTextAndBadgeFollowTheGradeBands) {
  ASSERT_NO_FATAL_FAILURE(BootToHome());
  struct Case {
    int exp;
    const char* text;  // "" before any exam is passed
    int badge;
  };
  // The badge changes where a new band starts: Exp 20 is grade 81 with badge 1, Exp 21 is grade 80
  // with badge 2. Grade 1 has badge 10 to itself, as Exp 99 still gives 9. An Exp of -900 gives
  // 101 + 900 = 1,001 and keeps the lowest badge.
  const Case cases[] = {{0, "", 1},    {19, "82", 1},  {20, "81", 1},  {21, "80", 2},     {30, "71", 2},
                        {31, "70", 3}, {80, "21", 7},  {81, "20", 8},  {90, "11", 8},     {91, "10", 9},
                        {99, "2", 9},  {100, "1", 10}, {101, "0", 10}, {-900, "1,001", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("Exp " + std::to_string(c.exp));
    Record().Exp = c.exp;
    // Cleared so that the badge path found below was logged for this case and not for an earlier
    // one in the same band.
    base::log::Clear();
    Header()->ReflashHeader();
    Engine::StepFrames(3);
    const std::string badge = "_ankimage" + std::to_string(c.badge) + ".png";
    EXPECT_EQ(HeaderText("RankButton/Rank"), c.text);
    EXPECT_EQ(HeaderShows("RankButton/Unit"), *c.text != '\0') << "no lone 級 without a grade";
    EXPECT_EQ(BadgeFile(), badge);
    EXPECT_TRUE(base::log::Contains("Assets/AddressResorce/Texture/" + badge, base::log::Level::Info));
  }
}

TEST_F(PlayerCoreHeader, HiddenOnTheTitleAndWithoutItsHomeButtonAtHome) {
  Boot();
  // The header already exists on the title screen and is merely hidden there.
  ASSERT_TRUE(Header());
  EXPECT_FALSE(HeaderShows()) << "the title screen has no header";
  EXPECT_TRUE(ui::driver::Press("Canvas/StartButton"));
  ASSERT_TRUE(StepUntilScene("Home"));
  EXPECT_TRUE(HeaderShows());
  EXPECT_FALSE(HeaderShows("HomeButton"));

  ASSERT_NO_FATAL_FAILURE(Go(Scenes::Exam));
  EXPECT_TRUE(HeaderShows("HomeButton"));
  Header()->SwitchHeader(false);
  EXPECT_FALSE(HeaderShows());
  Header()->SwitchHeader(true);
  EXPECT_TRUE(HeaderShows());

  // Hidden by hand before the load, to show that the scene load overrides an earlier SwitchHeader.
  Header()->SwitchHeader(false);
  EXPECT_FALSE(PressHeader("HomeButton")) << "a hidden header takes no taps";
  ASSERT_NO_FATAL_FAILURE(Go(Scenes::Shop));
  EXPECT_TRUE(HeaderShows()) << "every scene load decides again";
  ASSERT_TRUE(PressHeader("HomeButton"));
  ASSERT_TRUE(StepUntilScene("Home"));
  EXPECT_FALSE(HeaderShows("HomeButton"));

  // Kept to compare after the return to the title, where the surviving header must be this same
  // object.
  auto header = Header();
  ASSERT_NO_FATAL_FAILURE(Go(Scenes::Loading));
  EXPECT_FALSE(HeaderShows());
  ASSERT_NO_FATAL_FAILURE(Go(Scenes::Start));
  EXPECT_FALSE(HeaderShows());
  EXPECT_TRUE(Header() == header) << "the title's new header is a duplicate and goes";
  int headers = 0;
  // Looks through the root objects of every loaded scene, so a second header is counted whichever
  // scene holds it.
  for (const auto& scene : engine::SceneManager::LoadedScenes())
    for (const auto& root : scene->RootObjects())
      if (root->GetComponent<PlayerCore>()) ++headers;
  EXPECT_EQ(headers, 1);
}

TEST_F(PlayerCoreHeader, BarStaysInsideTheSafeArea) {
  ASSERT_NO_FATAL_FAILURE(BootToHome());
  auto bar = ui::RectOf(ui::driver::Find(kHeader));
  EXPECT_FLOAT_EQ(bar->CanvasBounds().y + bar->CanvasBounds().height, 1920);
  EXPECT_FLOAT_EQ(bar->CanvasBounds().height, 190);

  ui::Screen::SetSize(540, 960);
  // At 540 x 960 one pixel is two canvas units, so the 50 pixels move the bar down by 100, from
  // 1920 to 1820.
  ui::Screen::SetSafeArea({0, 0, 540, 910});  // 50 pixels of notch at half scale
  Engine::Step();
  EXPECT_FLOAT_EQ(bar->CanvasBounds().y + bar->CanvasBounds().height, 1820);
}

}  // namespace
