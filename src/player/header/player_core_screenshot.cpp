/*
 * Captures the screen into a file and opens the share sheet with it, as a coroutine that spreads
 * the work over several frames. StartScreenShot starts the routine, and _screenShotRoutine marks
 * it as running until it has shared.
 */
#include <filesystem>
#include <system_error>

#include "engine/engine.h"
#include "platform/device/device.h"
#include "player/header/share_settings.h"
#include "player/player_core.h"

namespace {

constexpr double kSettleSeconds = 0.1;
constexpr float kFileWaitSeconds = 2.0f;

}  // namespace

std::string PlayerCore::ScreenShotPath() {
  return platform::device::PersistentDataPath().string() + "/" + kScreenShotFileName;
}

void PlayerCore::StartScreenShot() {
  // While one capture runs, further presses are ignored, so two routines cannot remove and write
  // the same file.
  if (_screenShotRoutine) return;
  const engine::RoutineId id = StartCoroutine(ScreenShotRoutine());
  // An id of 0 means that nothing was started; the field then stays empty and a later press can
  // try again.
  if (id != 0) _screenShotRoutine = id;
}

void PlayerCore::SNSButton() { platform::device::Share(ShareText(), ScreenShotPath()); }

engine::Routine PlayerCore::ScreenShotRoutine() {
  const std::filesystem::path file = ScreenShotPath();
  co_await engine::NextFrame();

  std::error_code ignored;
  std::filesystem::remove(file, ignored);  // a failed capture must not share an older picture
  platform::device::CaptureScreen(file, nullptr);
  co_await engine::Seconds(kSettleSeconds);

  float waited = 0;
  while (!std::filesystem::exists(file, ignored) && waited < kFileWaitSeconds) {
    waited += engine::Time::DeltaTime();
    co_await engine::NextFrame();
  }
  // The file can exist before it is completely written, hence one more pause before sharing.
  co_await engine::Seconds(kSettleSeconds);

  SNSButton();
  _screenShotRoutine.reset();
}
