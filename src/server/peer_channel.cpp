/*
 * Encodes a room peer's outgoing packets once, keeps the latest for a resumed link and hands each
 * to the link attached now.
 */
#include "server/peer_channel.h"

#include <variant>

namespace server {

void PeerChannel::Send(const service_logic::rooms::ServerPacket& packet) {
  auto bytes = std::make_shared<const service_logic::rooms::wire::Bytes>(service_logic::rooms::wire::Encode(packet));
  const bool last = std::holds_alternative<service_logic::rooms::down::Disconnected>(packet.message);
  lastSent_ = packet.sequence;
  keptBytes_ += bytes->size();
  kept_.emplace_back(packet.sequence, bytes);
  // The newest packet is kept even if it alone exceeds kKeptBytes.
  while (kept_.size() > kKeptPackets || (keptBytes_ > kKeptBytes && kept_.size() > 1)) {
    keptBytes_ -= kept_.front().second->size();
    kept_.pop_front();
  }
  if (link_) {
    link_(bytes, last);
  } else if (last && ended) {
    ended();
  }
}

bool PeerChannel::CanResumeAfter(std::uint64_t received) const {
  if (received > lastSent_) return false;
  // With packets 5 to 9 kept, a client that has 4 can resume, one that has 3 cannot; one that has
  // 9 needs nothing.
  return received == lastSent_ || (!kept_.empty() && kept_.front().first <= received + 1);
}

std::vector<PeerChannel::Bytes> PeerChannel::After(std::uint64_t received) const {
  std::vector<Bytes> after;
  for (const auto& [sequence, bytes] : kept_)
    if (sequence > received) after.push_back(bytes);
  return after;
}

}  // namespace server
