/*
 * Builds the networking base of the battle scene: the match driver on an object of its own and a
 * canvas with the title, three status texts and the way home. Each status text starts empty and
 * carries its own component on the same object, so the builder keeps no reference to them.
 */
#include "battle_net/battle_net_scene.h"

#include "battle_net/photon_scene.h"
#include "battle_net/text_information.h"
#include "battle_net/text_photon_info.h"
#include "battle_net/text_photon_players.h"
#include "frame/layout/screen_layout.h"
#include "frame/scene/change_scene.h"
#include "platform/ui/canvas.h"

void BuildBattleNetScene() {
  auto driver = engine::GameObject::Create("PhotonScene");
  driver->AddComponent<PhotonScene>();

  auto canvas = ui::CreateCanvas("Canvas");
  canvas->AddComponent<ui::Image>()->color = ui::Color::Rgb(236, 242, 250);
  screen_layout::AddText(canvas, "Title", "オンラインバトル", 80, {0.5f, 1}, {1000, 140}, {0, -220});

  using ui::TextAnchor;
  // Info and Events stand side by side: both are 480 wide with their positions 500 apart, which
  // leaves 20 between them.
  auto info =
      screen_layout::AddText(canvas, "Info", "", 36, {0.5f, 1}, {480, 330}, {-250, -520}, TextAnchor::UpperLeft);
  info->Owner()->AddComponent<TextPhotonInfo>();
  auto events =
      screen_layout::AddText(canvas, "Events", "", 36, {0.5f, 1}, {480, 330}, {250, -520}, TextAnchor::UpperLeft);
  events->Owner()->AddComponent<TextInformation>();
  auto players =
      screen_layout::AddText(canvas, "Players", "", 40, {0.5f, 0.5f}, {1000, 700}, {0, -200}, TextAnchor::UpperLeft);
  players->Owner()->AddComponent<TextPhotonPlayers>();

  auto back = screen_layout::AddButton(canvas, "HomeButton", "ホームへ戻る", {0.5f, 0}, {640, 150}, {0, 200},
                                       ui::Color::Rgb(80, 140, 220));
  BindChangeScene(back.object, Scenes::Home);
}
