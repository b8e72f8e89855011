#include "platform/rooms/game_rooms.h"

#include <memory>

#include "platform/engine/global_reset.h"

namespace platform::rooms {
namespace {

std::unique_ptr<LocalRoomService> g_service;
std::unique_ptr<RoomClient> g_client;

const engine::GlobalReset kReset{engine::ResetPhase::State, [] {
                                   g_client.reset();
                                   g_service.reset();
                                 }};

}  // namespace

LocalRoomService& Service() {
  if (!g_service) g_service = std::make_unique<LocalRoomService>();
  return *g_service;
}

RoomClient& Client() {
  if (!g_client) g_client = std::make_unique<RoomClient>(Service());
  return *g_client;
}

}  // namespace platform::rooms
