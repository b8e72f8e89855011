/*
 * Decides which ad unit identifiers are in force: the override while one is set, otherwise values
 * read afresh from the environment. Use sets the override, and the global reset removes it.
 */
#include "platform/ads/settings.h"

#include <mutex>
#include <optional>

#include "base/environment/environment.h"
#include "base/reset/global_reset.h"

namespace platform::ads {
namespace {

std::mutex g_mutex;
std::optional<Settings> g_override;

}  // namespace

Settings Settings::FromEnvironment() {
  Settings settings;
  settings.rewardedAdUnit = base::environment::Variable("LEXIQUOR_REWARDED_AD_UNIT").value_or(kDefaultRewardedAdUnit);
  settings.interstitialAdUnit =
      base::environment::Variable("LEXIQUOR_INTERSTITIAL_AD_UNIT").value_or(kDefaultInterstitialAdUnit);
  return settings;
}

Settings Settings::Current() {
  {
    std::lock_guard lock(g_mutex);
    // The copy is made while the lock is held, so a Use on another thread cannot change the
    // strings halfway. The environment is read after the lock is released.
    if (g_override) return *g_override;
  }
  return FromEnvironment();
}

void Settings::Use(Settings settings) {
  std::lock_guard lock(g_mutex);
  g_override = std::move(settings);
}

void Settings::ResetToEnvironment() {
  std::lock_guard lock(g_mutex);
  g_override.reset();
}

}  // namespace platform::ads

namespace {
const base::GlobalReset kReset{base::ResetPhase::State, [] { platform::ads::Settings::ResetToEnvironment(); }};
}  // namespace
