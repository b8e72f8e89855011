#include "cloud/backup/play_data_pack.h"

#include "platform/log/log.h"
#include "platform/text/number_text.h"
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
  using platform::text::FormatBool;
  using platform::text::FormatInt;
  platform::log::Info("USERUUID" + MaskIdentity(USERUUID));
  platform::log::Info("USERRANK" + FormatInt(USERRANK));
  platform::log::Info("PAPER" + FormatInt(PAPER));
  platform::log::Info("DIAMOND" + FormatInt(DIAMOND));
  platform::log::Info("UNLOCKSTAGE" + UNLOCKSTAGE);
  platform::log::Info("DEVICETYPE" + DEVICETYPE);
  platform::log::Info("ISADBLOCK" + FormatBool(ISADBLOCK));
  platform::log::Info("ISALLUNLOCK" + FormatBool(ISALLUNLOCK));
  platform::log::Info("USERNAME" + USERNAME);
}
