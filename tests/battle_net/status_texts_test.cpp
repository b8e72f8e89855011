/*
 * Loads a small battle scene with the status texts on a canvas and compares what they show with
 * the state of the match. The texts refresh as frames pass, so each test changes something, steps
 * 60 frames and then reads. Shown gives a text's content, while Drawn gives what is left after
 * markup has been interpreted.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle_net/network_status_texts.h"
#include "battle_net/text_information.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"
#include "support/battle_net_fixture.h"

using engine::Engine;

namespace {

class StatusTexts : public BattleNetFixture {
 protected:
  void SetUp() override {
    BattleNetFixture::SetUp();
    // The builder runs when the scene loads, so the driver and its texts belong to that scene.
    engine::SceneManager::Register("Battle", [] {
      engine::GameObject::Create("PhotonScene")->AddComponent<PhotonScene>();
      AddNetworkStatusTexts(ui::CreateCanvas("Canvas"));
    });
    engine::SceneManager::LoadSceneAsync("Battle");
    Engine::StepFrames(2);
  }
  // What the renderer draws of the text at `path`: its runs, markup read only for rich text.
  static std::string Drawn(const std::string& path) {
    auto text = ui::driver::Find(path)->GetComponent<ui::Text>();
    if (!text->richText) return text->text;
    std::string drawn;
    for (const auto& run : ui::ParseRichText(text->text, text->color)) drawn += run.text;
    return drawn;
  }
};

TEST_F(StatusTexts, TheEventListKeepsTheLastFiveLines) {
  for (int i = 1; i <= 6; ++i) TextInformation::Add("line" + std::to_string(i));
  Engine::StepFrames(60);
  EXPECT_EQ(Shown("Canvas/Events"), "line2\nline3\nline4\nline5\nline6");
}

TEST_F(StatusTexts, TheSummaryOutsideARoom) {
  Engine::StepFrames(60);
  const std::string shown = Shown("Canvas/Info");
  const std::string expected = std::string(" - \nNotConnected\n0人\n") + kLocalName + "\nゲスト\n";
  // Only the start is compared, because the device's time follows and differs from run to run.
  EXPECT_EQ(shown.substr(0, expected.size()), expected);
  EXPECT_NE(shown.find(':'), std::string::npos);  // the device's time
}

TEST_F(StatusTexts, PlayersShowEachViewAndAPeersMarkupAsPlainText) {
  auto driver = PhotonScene::main;
  ASSERT_TRUE(driver);
  driver->GameStart();
  ASSERT_TRUE(StepUntil([] { return Client().InRoom(); }));
  // The name carries tags on purpose. If they were read as markup, Drawn would return "さくら!" and
  // the comparison with the full name would fail.
  const std::string marked = "<color=red>さくら</color><size=90>!</size>";
  auto& peer = PeerInGamesRoom(marked);
  ASSERT_TRUE(StepUntil([] { return PhotonService::PlayerList.size() == 2; }, 10));
  Engine::StepFrames(60);
  // A player who has not finished has a finish time of zero, which prints as the Unix epoch.
  const std::string expected = std::string(kLocalName) + "\n0/0\nFinishedAt: 1970年1月1日 0:00:00\n\n" + marked +
                               "\n0/0\nFinishedAt: 1970年1月1日 0:00:00";
  EXPECT_EQ(Drawn("Canvas/Players"), expected);
  EXPECT_NE(Drawn("Canvas/Events").find(marked + "が参加しました"), std::string::npos);
  EXPECT_NE(Drawn("Canvas/Info").find("InRoomAndMatched\n2人\n"), std::string::npos);
  EXPECT_NE(Drawn("Canvas/Info").find("ホスト"), std::string::npos);

  driver->Surrender();
  Engine::StepFrames(60);
  EXPECT_EQ(Shown("Canvas/Players"), "");
  (void)peer;
}

}  // namespace
