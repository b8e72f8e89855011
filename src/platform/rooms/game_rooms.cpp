/*
 * Holds the game's one room client and the service behind it, both made when first asked for.
 * Client() picks the server or the in-process service once and keeps that choice until End().
 * Options and the identity source are stored apart, so they outlast End() and serve the next
 * client.
 */
#include "platform/rooms/game_rooms.h"

#include <chrono>
#include <memory>

#include "base/environment/environment.h"
#include "base/log/log.h"
#include "base/reset/global_reset.h"
#include "platform/net/server_probe.h"
#include "platform/rooms/network_room_service.h"

namespace platform::rooms {
namespace {

std::unique_ptr<LocalRoomService> g_service;
std::unique_ptr<NetworkRoomService> g_network;
std::unique_ptr<RoomClient> g_client;
ServerOptions g_serviceOptions;
ClientOptions g_clientOptions;
NetworkRoomService::IdentitySource g_identity;

// How long the first look for the server may take before the game plays offline.
constexpr std::chrono::milliseconds kReachBound{1500};

const base::GlobalReset kReset{base::ResetPhase::State, [] {
                                 End();
                                 g_serviceOptions = {};
                                 g_clientOptions = {};
                                 g_identity = {};
                               }};

}  // namespace

void End() {
  // The client goes first, since it was made on one of the two services. References handed out by
  // Client() and Service() end here.
  g_client.reset();
  g_network.reset();
  g_service.reset();
}

LocalRoomService& Service() {
  if (!g_service) g_service = std::make_unique<LocalRoomService>(g_serviceOptions);
  return *g_service;
}

RoomClient& Client() {
  if (g_client) return *g_client;
  if (const auto server = base::environment::Variable(kServerSetting)) {
    const auto parsed = net::ParseServerAddress(*server);
    // An address that does not parse skips the probe and still gets a network service, so the
    // mistake shows as a lost link and not as quiet offline play.
    if (parsed.address && !net::AcceptsConnections(*parsed.address, kReachBound)) {
      // The game plays on offline: its own rooms, where the AI comes when nobody joins.
      base::log::Warning("[Rooms] the server at " + *server + " cannot be reached: playing in this game's own rooms");
      g_client = std::make_unique<RoomClient>(Service(), g_clientOptions);
      return *g_client;
    }
    base::log::Info("[Rooms] playing in rooms of the server at " + *server);
    g_network = std::make_unique<NetworkRoomService>(*server, g_identity);
    g_client = std::make_unique<RoomClient>(*g_network, g_clientOptions);
  } else {
    g_client = std::make_unique<RoomClient>(Service(), g_clientOptions);
  }
  return *g_client;
}

void Configure(ServerOptions service, ClientOptions client) {
  End();
  g_serviceOptions = std::move(service);
  g_clientOptions = std::move(client);
}

// The network service takes its own copy when Client() makes it, so a source set later counts only
// after End().
void SetDeviceIdentity(NetworkRoomService::IdentitySource source) { g_identity = std::move(source); }

}  // namespace platform::rooms
