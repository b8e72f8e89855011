#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <vector>

#include "engine/engine.h"
#include "platform/rooms/local_room_service.h"
#include "platform/rooms/messages.h"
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

  explicit Link(RoomClient* owner, LinkConditions linkConditions, unsigned seed)
      : client(owner), conditions(linkConditions), jitter(seed) {}

  std::int64_t DueFrame(std::int64_t frame) {
    int extra = 0;
    if (conditions.jitterFrames > 0) extra = std::uniform_int_distribution<int>(0, conditions.jitterFrames)(jitter);
    return frame + conditions.latencyFrames + extra;
  }

  // The packets of `queue` due by `frame`, in the order they were sent; the rest stay.
  template <class Packet>
  static std::vector<Packet> TakeDue(std::deque<InFlight<Packet>>& queue, std::int64_t frame) {
    std::vector<Packet> due;
    const bool allDue =
        std::all_of(queue.begin(), queue.end(), [frame](const auto& entry) { return entry.dueFrame <= frame; });
    if (allDue) {
      for (auto& entry : queue) due.push_back(std::move(entry.packet));
      queue.clear();
      return due;
    }
    std::deque<InFlight<Packet>> waiting;
    for (auto& entry : queue) {
      if (entry.dueFrame <= frame)
        due.push_back(std::move(entry.packet));
      else
        waiting.push_back(std::move(entry));
    }
    queue.swap(waiting);
    return due;
  }

  void Send(ClientPacket packet) override { up.push_back({DueFrame(engine::Time::FrameCount()), std::move(packet)}); }
  void Release() override {
    client = nullptr;
    down.clear();
  }
  void SetConditions(const LinkConditions& changed) override { conditions = changed; }

  RoomClient* client;  // null once the client has let go of the link
  LinkConditions conditions;
  std::minstd_rand jitter;
  std::optional<RoomServer::PeerId> peer;
  std::deque<InFlight<ClientPacket>> up;
  std::deque<InFlight<ServerPacket>> down;
};

// The service's state, shared by the service object and its clients so that neither outlives it.
struct LocalRoomService::Core final : RoomHost {
  explicit Core(ServerOptions options);
  ~Core() override;

  void EnsurePumping() override;
  void Pump();
  std::shared_ptr<RoomLink> OpenLink(RoomClient* client, const LinkConditions& conditions) override;
  void AddClient(RoomClient* client) override { clients.push_back(client); }
  void RemoveClient(RoomClient* client) override;

  RoomServer server;
  std::vector<std::shared_ptr<Link>> links;
  std::vector<RoomClient*> clients;  // a client removes itself when destroyed
  std::weak_ptr<Core> self;
  int systemId = -1;
  int systemGeneration = -1;
  unsigned nextSeed = 1;
  std::uint64_t carried = 0;
};

}  // namespace platform::rooms
