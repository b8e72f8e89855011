/*
 * Joins the description of each live player view into one text.
 */
#include "battle_net/text_photon_players.h"

#include "battle_net/photon_service.h"
#include "battle_net/player_photon_view.h"

void TextPhotonPlayers::Refresh(ui::Text& text) {
  std::string joined;
  for (const auto& view : PhotonService::PlayerList) {
    // Skipped before the separator, so a missing view leaves no gap.
    if (!view) continue;
    if (!joined.empty()) joined += "\n\n";
    joined += PlayerPhotonViewExtension::Data(*view);
  }
  text.text = joined;
}
