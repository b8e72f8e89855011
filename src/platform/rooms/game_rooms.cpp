#include "platform/rooms/game_rooms.h"

#include <memory>

#include "platform/engine/global_reset.h"

namespace platform::rooms {
namespace {

std::unique_ptr<LocalRoomService> g_service;
std::unique_ptr<RoomClient> g_client;
ServerOptions g_serviceOptions;
ClientOptions g_clientOptions;

const engine::GlobalReset kReset{engine::ResetPhase::State, [] {
                                   g_client.reset();
                                   g_service.reset();
                                   g_serviceOptions = {};
                                   g_clientOptions = {};
                                 }};

}  // namespace

LocalRoomService& Service() {
  if (!g_service) g_service = std::make_unique<LocalRoomService>(g_serviceOptions);
  return *g_service;
}

RoomClient& Client() {
  if (!g_client) g_client = std::make_unique<RoomClient>(Service(), g_clientOptions);
  return *g_client;
}

void Configure(ServerOptions service, ClientOptions client) {
  g_client.reset();
  g_service.reset();
  g_serviceOptions = std::move(service);
  g_clientOptions = std::move(client);
}

}  // namespace platform::rooms
