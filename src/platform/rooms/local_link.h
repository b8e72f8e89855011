#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "engine/engine.h"
#include "platform/rooms/client_list.h"
#include "platform/rooms/local_room_service.h"
#include "service_logic/rooms/messages.h"
#include "service_logic/rooms/room_server.h"

namespace platform::rooms {

class RoomClient;

// One client's link to the server: the packets on their way each way, with the frame from
// which each may arrive.
struct LocalRoomService::Link final : RoomLink {
  template <class Packet>
  struct InFlight {
    std::int64_t dueFrame = 0;
    Packet packet;
  };

  explicit Link(Core* service, RoomClient* owner, LinkConditions linkConditions, unsigned seed)
      : core(service), client(owner), conditions(linkConditions), jitter(seed) {}

  std::int64_t DueFrame(std::int64_t frame) {
    int extra = 0;
    if (conditions.jitterFrames > 0) extra = std::uniform_int_distribution<int>(0, conditions.jitterFrames)(jitter);
    return frame + conditions.latencyFrames + extra;
  }

  // Moves the packets of `queue` due by `frame` to `due`, in the order they were sent; the rest
  // stay. The queues and `due` keep their room from frame to frame.
  template <class Packet>
  static void TakeDue(std::vector<InFlight<Packet>>& queue, std::int64_t frame, std::vector<Packet>& due) {
    due.clear();
    auto waiting = queue.begin();
    for (auto& entry : queue) {
      if (entry.dueFrame <= frame) {
        due.push_back(std::move(entry.packet));
        continue;
      }
      if (&*waiting != &entry) *waiting = std::move(entry);
      ++waiting;
    }
    queue.erase(waiting, queue.end());
  }

  void Send(ClientPacket packet) override;
  void Release() override {
    client = nullptr;
    down.clear();
  }
  void SetConditions(const LinkConditions& changed) override { conditions = changed; }

  Core* core;
  RoomClient* client;  // null once the client has let go of the link
  LinkConditions conditions;
  std::minstd_rand jitter;
  std::optional<RoomServer::PeerId> peer;
  std::vector<InFlight<ClientPacket>> up;
  std::vector<InFlight<ServerPacket>> down;
};

// The service's state, shared by the service object and its clients so that neither outlives it.
struct LocalRoomService::Core final : RoomHost {
  explicit Core(ServerOptions options);
  ~Core() override;

  void EnsurePumping() override;
  void Pump();
  // Hands `packet` to the server now, as the peer of `link`.
  void Carry(Link& link, ClientPacket packet);
  std::shared_ptr<RoomLink> OpenLink(RoomClient* client, const LinkConditions& conditions) override;
  void AddClient(RoomClient* client) override { clients.Add(client); }
  void RemoveClient(RoomClient* client) override { clients.Remove(client); }

  RoomServer server;
  std::vector<std::shared_ptr<Link>> links;
  // The packets one pump hands on, kept so that a frame allocates none of it.
  std::vector<ClientPacket> dueUp;
  std::vector<ServerPacket> dueDown;
  ClientList<RoomClient> clients;  // a client removes itself when destroyed
  std::weak_ptr<Core> self;
  int systemId = -1;
  int systemGeneration = -1;
  unsigned nextSeed = 1;
  std::uint64_t carried = 0;
};

}  // namespace platform::rooms
