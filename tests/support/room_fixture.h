#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rooms/local_room_service.h"
#include "platform/rooms/room_client.h"
#include "support/engine_fixture.h"
#include "support/room_events.h"

// A fresh engine with one in-process room service and the clients a test makes on it.
class RoomFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    service_ = std::make_unique<platform::rooms::LocalRoomService>();
  }
  void TearDown() override {
    clients_.clear();
    service_.reset();
    EngineFixture::TearDown();
  }

  platform::rooms::RoomClient& NewClient(platform::rooms::ClientOptions options = {}) {
    return *clients_.emplace_back(std::make_unique<platform::rooms::RoomClient>(*service_, std::move(options)));
  }

  // Steps frames until `done` holds, at most `maxFrames`; false when it never did.
  static bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames && !done(); ++i) engine::Engine::Step();
    return done();
  }

  // A client connected with the game version "1.0", ready for matchmaking.
  platform::rooms::RoomClient& Connected(platform::rooms::ClientOptions options = {}) {
    auto& client = NewClient(std::move(options));
    client.Connect("1.0");
    EXPECT_TRUE(StepUntil([&] { return client.IsConnectedAndReady(); }));
    return client;
  }

  // A client in the room `name` (joined or made with `options`).
  platform::rooms::RoomClient& InRoom(const std::string& name, platform::rooms::RoomOptions options = {},
                                      platform::rooms::PropertyTable player = {}) {
    auto& client = Connected();
    client.SetLocalPlayerProperties(player);
    client.JoinOrCreateRoom(name, options);
    EXPECT_TRUE(StepUntil([&] { return client.InRoom(); }));
    return client;
  }

  platform::rooms::LocalRoomService& Service() { return *service_; }

 private:
  std::unique_ptr<platform::rooms::LocalRoomService> service_;
  std::vector<std::unique_ptr<platform::rooms::RoomClient>> clients_;
};
