/*
 * Fills the frame's hooks with lambdas that look the header and the ad manager up at call time, so
 * neither has to exist yet when the hooks are installed.
 */
#include "player/player_hooks.h"

#include "frame/scene/change_scene.h"
#include "frame/widgets/open_mailer.h"
#include "frame/widgets/sns_button.h"
#include "platform/rooms/game_rooms.h"
#include "player/ad_core.h"
#include "player/player_core.h"
#include "player/playfab/playfab_login.h"

void InstallPlayerHooks() {
  ChangeScene::ShowInterstitialHook = [](const std::string& viewCode, std::function<void()> end) {
    auto ads = AdCore::Instance();
    // Without an ad manager, false goes back and `end` has not been called.
    if (!ads) return false;
    ads->ShowInterstitial(viewCode, std::move(end));
    return true;
  };
  SNSButton::ShareHook = [] {
    if (auto header = PlayerCore::Instance()) header->StartScreenShot();
  };
  OpenMailer::CustomerCodeHook = [] { return PlayFabLogin::GetOriginalUUID(); };
  platform::rooms::SetDeviceIdentity([] { return PlayFabLogin::GetOriginalUUID(); });
}
