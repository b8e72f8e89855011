/*
 * Puts three empty text boxes under one parent and gives each its own component.
 */
#include "battle_net/network_status_texts.h"

#include "battle_net/text_information.h"
#include "battle_net/text_photon_info.h"
#include "battle_net/text_photon_players.h"
#include "frame/layout/screen_layout.h"

void AddNetworkStatusTexts(const engine::Ref<engine::GameObject>& parent) {
  using screen_layout::AddText;
  using ui::TextAnchor;
  // The two boxes of this row stand 500 apart (-250 and 250) and are 480 wide, so 20 units stay
  // free between them.
  auto info = AddText(parent, "Info", "", 26, {0.5f, 0.5f}, {480, 250}, {-250, -165}, TextAnchor::UpperLeft);
  info->Owner()->AddComponent<TextPhotonInfo>();
  auto events = AddText(parent, "Events", "", 26, {0.5f, 0.5f}, {480, 250}, {250, -165}, TextAnchor::UpperLeft);
  events->Owner()->AddComponent<TextInformation>();
  auto players = AddText(parent, "Players", "", 28, {0.5f, 0.5f}, {1000, 270}, {0, 165}, TextAnchor::UpperLeft);
  players->Owner()->AddComponent<TextPhotonPlayers>();
}
