/*
 * Holds a snapshot of the player's values for one backup and can write it to the log. The strings
 * are taken by value and moved in, so the pack shares nothing with the record it was filled from.
 */
#include "cloud/backup/play_data_pack.h"

#include "base/log/log.h"
#include "base/text/number_text.h"
#include "player/playfab/masked_identity.h"

PlayDataPack::PlayDataPack(std::string uuid, int rank, int paper, int diamonds, std::string stage, std::string device,
                           bool adBlock, bool allUnlock, std::string userName)
    : USERUUID(std::move(uuid)),
      USERRANK(rank),
      PAPER(paper),
      DIAMOND(diamonds),
      UNLOCKSTAGE(std::move(stage)),
      DEVICETYPE(std::move(device)),
      ISADBLOCK(adBlock),
      ISALLUNLOCK(allUnlock),
      USERNAME(std::move(userName)) {}

void PlayDataPack::ViewMyData() const {
  using base::text::FormatBool;
  using base::text::FormatInt;
  // Only the masked form of the identity reaches the log; the pack itself keeps it whole for the
  // upload.
  base::log::Info("USERUUID" + MaskIdentity(USERUUID));
  base::log::Info("USERRANK" + FormatInt(USERRANK));
  base::log::Info("PAPER" + FormatInt(PAPER));
  base::log::Info("DIAMOND" + FormatInt(DIAMOND));
  base::log::Info("UNLOCKSTAGE" + UNLOCKSTAGE);
  base::log::Info("DEVICETYPE" + DEVICETYPE);
  base::log::Info("ISADBLOCK" + FormatBool(ISADBLOCK));
  base::log::Info("ISALLUNLOCK" + FormatBool(ISALLUNLOCK));
  base::log::Info("USERNAME" + USERNAME);
}
