/*
 * Rebuilds the whole summary from the network client on each refresh, one value per line, and
 * keeps no state of its own.
 */
#include "battle_net/text_photon_info.h"

#include "base/time/date_time.h"
#include "battle_net/long_date_text.h"
#include "battle_net/photon_properties.h"
#include "battle_net/photon_service.h"

void TextPhotonInfo::Refresh(ui::Text& text) {
  auto& client = PhotonService::Client();
  // Null while in no room; the player count then reads 0.
  const auto* room = client.CurrentRoom();
  text.text = PhotonRoomExtension::CurrentRoomName() + "\n" +
              std::string(Name(PhotonNetworkExtension::GetConnectState())) + "\n" +
              std::to_string(room ? room->PlayerCount() : 0) + "人\n" +
              PhotonPlayerExtension::Name(PhotonPlayerExtension::LocalPlayer()) + "\n" +
              (client.IsMasterClient() ? "ホスト" : "ゲスト") + "\n" + LongTimeText(base::DateTime::Now());
}
