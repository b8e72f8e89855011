/*
 * Starts and ends the game. It reads the one option, takes the instance lock, prepares the run and
 * hands control to the headless loop or the window until that returns. The lock comes before the
 * save is read and is held until the pending writes are done.
 */
#include <chrono>
#include <cstdio>
#include <string>

#include "app/graceful_stop.h"
#include "app/headless_console.h"
#include "base/log/log.h"
#include "base/paths/instance_lock.h"
#include "base/time/wall_clock.h"
#include "desktop/font.h"
#include "desktop/screen_capturer.h"
#include "desktop/window.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "home/scene_registry.h"
#include "platform/save/save_file.h"

namespace {

// Call with the instance lock held, as the save starts loading at once. The scenes are registered
// before the first is asked for by name.
void PrepareRun() {
  platform::save::ReadInBackground();  // while the window opens and the fonts load
  base::WallClock::UseSystemClock(true);
  engine::Guid::UseSecureSource();
  engine::Random::InitState(static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  RegisterGameScenes();
  engine::SceneManager::LoadSceneAsync("Start");
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--headless") {
      headless = true;
    } else {
      std::fprintf(stderr, "usage: %s [--headless]\n", argv[0]);
      return 2;
    }
  }
  base::log::SetEchoToStderr(true);
  const base::paths::InstanceLock lock;
  if (!lock.held()) {
    std::fprintf(stderr, "%s: %s\n", argv[0], lock.problem().c_str());
    return 1;
  }
  PrepareRun();
  desktop::InstallScreenCapturer();
  int status = 0;
  if (headless) {
    desktop::InstallTextMeasurer();  // texts measure as the window would draw them
    status = RunHeadless();
  } else {
    // A result other than Closed becomes exit status 1; the wait below follows either way.
    status = desktop::RunWindow() == desktop::WindowResult::Closed ? 0 : 1;
  }
  FinishBeforeExit();  // while the instance lock is still held
  return status;
}
