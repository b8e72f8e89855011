#pragma once

#include <memory>
#include <string>

#include "platform/rooms/messages.h"

namespace platform::rooms {

class RoomClient;

// How a client's link to the service behaves (tests; the in-process service's links only).
struct LinkConditions {
  int latencyFrames = 0;  // frames each packet takes, each way
  int jitterFrames = 0;   // up to this many frames more, drawn per packet, so packets can overtake
  bool lost = false;      // nothing gets through; what waits goes on once the link is back
};

// One connection of a client to the service, carrying its packets up.
class RoomLink {
 public:
  virtual ~RoomLink() = default;
  virtual void Send(ClientPacket packet) = 0;
  // The client lets go: nothing more reaches it; what it sent still goes out.
  virtual void Release() = 0;
  virtual void SetConditions(const LinkConditions&) {}
};

// What a RoomClient is made on: it opens the client's links and, each frame on the main loop,
// hands the client what reached it and then runs the client's Tick.
class RoomHost {
 public:
  virtual ~RoomHost() = default;

  // Makes sure the frame loop runs the host's work (after an engine reset it plugs in again).
  virtual void EnsurePumping() = 0;
  virtual std::shared_ptr<RoomLink> OpenLink(RoomClient* client, const LinkConditions& conditions) = 0;
  virtual void AddClient(RoomClient* client) = 0;
  // A client removes itself when destroyed.
  virtual void RemoveClient(RoomClient* client) = 0;

 protected:
  static void Deliver(RoomClient& client, ServerPacket packet);
  static void Tick(RoomClient& client);
  // The link broke (it never connected, or the connection ended without a word from the
  // service): the client ends its connection as a time-out would.
  static void LinkLost(RoomClient& client, const std::string& why);
};

}  // namespace platform::rooms
