#pragma once

#include <string>

#include "app/game_activity.h"
#include "base/time/date_time.h"
#include "core/services/player_data_service.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/ui/driver.h"
#include "home/rewards/login_date.h"
#include "platform/ads/network.h"

// Walking the booted game to a screen, as the benchmarks that time one do.
namespace bench_boot {

// Steps frames until the game is idle in `scene`, then a second more for its animations.
inline bool SettleIn(const std::string& scene) {
  for (int frame = 0; frame < 600; ++frame) {
    platform::ads::Network::Flush();
    if (engine::SceneManager::ActiveSceneName() == scene && GameActivity().empty()) {
      engine::Engine::StepSeconds(1.0);
      return true;
    }
    engine::Engine::Step();
  }
  return false;
}

inline bool PressThenSettle(const std::string& button, const std::string& scene) {
  return ui::driver::Press(button) && SettleIn(scene);
}

inline bool ToHome() { return SettleIn("Start") && PressThenSettle("Canvas/StartButton", "Home"); }

// A player with a name who has had today's login bonus, so that no popup covers Home.
inline void ReturningPlayer() {
  PlayerDataService saved;
  saved.Main->UserName = "ベンチ";
  saved.Main->LastLoginDate = login_date::ToShortDate(base::DateTime::Today());
  saved.SavePlayerData();
}

}  // namespace bench_boot
