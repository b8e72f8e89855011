#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "service_logic/rooms/messages.h"

// The room service's packets as bytes on a network link.
//
// A packet is one MessagePack map with string keys:
//   "v"    the encoding's version, kVersion;
//   "seq"  the packet's sequence number (unsigned);
//   "type" the message's name ("Hello", "JoinOrCreateRoom", "RoomJoined", ...);
//   then each field of the message under its own name ("gameVersion", "clientTime", ...),
//   every field present and no other.
// Nested records (room options, players, objects, refusals) are maps of their fields by name;
// lists are arrays; enumerations are their members' names ("RoomFull", "ExpectedValuesDiffer").
// A table is a map of keys to values, and a value is nil, a bool, a text, a 32-bit integer as a
// MessagePack integer, or a 64-bit integer as an array holding one integer, so that the two
// widths stay apart. The same message names mean the client's kind one way and the server's
// the other (both have "Stream").
//
// Decoding is total: anything that is not such a packet of this version is refused with a
// reason, never half read.
namespace service_logic::rooms::wire {

inline constexpr int kVersion = 1;
// The largest packet either side reads; a fuller write (64 keys of 64-byte names and 1 KiB
// texts, with as many expected values) fits.
inline constexpr std::size_t kMaxPacketBytes = 256 * 1024;
// Nesting of arrays and maps allowed; a packet needs six at most.
inline constexpr int kMaxDepth = 8;

using Bytes = std::vector<std::uint8_t>;

template <class Packet>
struct Decoded {
  std::optional<Packet> packet;
  std::string error;  // why it was refused, when there is no packet
};

Bytes Encode(const ClientPacket& packet);
Bytes Encode(const ServerPacket& packet);

Decoded<ClientPacket> DecodeClientPacket(std::span<const std::uint8_t> bytes);
Decoded<ServerPacket> DecodeServerPacket(std::span<const std::uint8_t> bytes);

// The "type" of a message.
std::string_view TypeName(const ClientMessage& message);
std::string_view TypeName(const ServerMessage& message);

}  // namespace service_logic::rooms::wire
