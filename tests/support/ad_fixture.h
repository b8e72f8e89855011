#pragma once

#include <string>

#include "base/log/log.h"
#include "core/services/player_data_service.h"
#include "engine/engine.h"
#include "platform/ads/network.h"
#include "platform/analytics/analytics.h"
#include "platform/net/reachability.h"
#include "player/ad_core.h"
#include "support/game_fixture.h"

// A game with a filled, reachable ad network. Tests that create AdCore derive from it: the
// network's thread is drained before the engine is reset, so no event outlives its test.
class AdFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ResetAds();
  }
  void TearDown() override {
    ResetAds();
    GameFixture::TearDown();
  }

  // An ad manager past its first frame, with both ads requested and their outcome handled.
  engine::Ref<AdCore> StartAdCore() {
    auto core = engine::GameObject::Create("AdCore")->AddComponent<AdCore>();
    engine::Engine::Step();
    Deliver();
    return core;
  }

  // Every event raised so far reaches the main loop and is handled there.
  static void Deliver() {
    platform::ads::Network::Flush();
    engine::Engine::Step();
  }

  static void ConfigureNetwork(void (*change)(platform::ads::NetworkSettings&)) {
    auto settings = platform::ads::Network::Configuration();
    change(settings);
    platform::ads::Network::Configure(settings);
  }

  static void SetAdBlock(bool adBlock) { SVC::PlayerData()->Main->IsAdBlock = adBlock; }

  static int LogCount(const std::string& text) {
    int count = 0;
    for (const auto& entry : base::log::Entries())
      if (entry.text == text) ++count;
    return count;
  }

 private:
  static void ResetAds() {
    platform::ads::Network::Reset();
    platform::net::SetReachable(true);
    platform::analytics::Clear();
  }
};
