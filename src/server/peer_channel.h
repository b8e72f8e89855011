#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "service_logic/rooms/room_server.h"
#include "service_logic/rooms/wire_format.h"

namespace server {

// A room peer's side of its links, which outlives each one: the packets sent to it (the latest,
// bounded) for a link that resumes after a cut, and the sequence number expected from it next.
// While no link is attached the packets are only kept.
class PeerChannel {
 public:
  using Bytes = std::shared_ptr<const service_logic::rooms::wire::Bytes>;
  // Takes a packet for the attached link; `last` when the service dropped the peer with it.
  using Link = std::function<void(const Bytes& packet, bool last)>;

  static constexpr std::size_t kKeptPackets = 1024;
  static constexpr std::size_t kKeptBytes = 4 * 1024 * 1024;

  // Encodes, keeps and passes on the room service's packet; `ended` runs once the service has
  // dropped the peer while no link was there to hear it.
  void Send(const service_logic::rooms::ServerPacket& packet);
  void Attach(Link link) { link_ = std::move(link); }
  void Detach() { link_ = nullptr; }
  bool Attached() const { return static_cast<bool>(link_); }
  // Whether every packet after `received` is still kept.
  bool CanResumeAfter(std::uint64_t received) const;
  // The kept packets after `received`, oldest first.
  std::vector<Bytes> After(std::uint64_t received) const;

  service_logic::rooms::RoomServer::PeerId peer = 0;
  std::uint64_t nextFromClient = 1;
  std::function<void()> ended;

 private:
  Link link_;
  std::deque<std::pair<std::uint64_t, Bytes>> kept_;
  std::size_t keptBytes_ = 0;
  std::uint64_t lastSent_ = 0;
};

}  // namespace server
