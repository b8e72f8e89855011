#include "platform/ads/settings.h"

#include <cstdlib>
#include <mutex>
#include <optional>

namespace platform::ads {
namespace {

std::mutex g_mutex;
std::optional<Settings> g_override;

std::string VariableOr(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value == nullptr || *value == '\0' ? std::string(fallback) : std::string(value);
}

}  // namespace

Settings Settings::FromEnvironment() {
  Settings settings;
  settings.rewardedAdUnit = VariableOr("LEXIQUOR_REWARDED_AD_UNIT", kDefaultRewardedAdUnit);
  settings.interstitialAdUnit = VariableOr("LEXIQUOR_INTERSTITIAL_AD_UNIT", kDefaultInterstitialAdUnit);
  return settings;
}

Settings Settings::Current() {
  {
    std::lock_guard lock(g_mutex);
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
