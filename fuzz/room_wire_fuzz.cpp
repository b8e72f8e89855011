// Arbitrary bytes as a packet of either direction: decoding never breaks, and a packet that
// decodes encodes to bytes that decode to the same packet, encoded alike.

#include <cstddef>
#include <cstdint>
#include <span>

#include "service_logic/rooms/wire_format.h"

namespace wire = service_logic::rooms::wire;

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

template <class Decode>
void RoundTrip(std::span<const std::uint8_t> bytes, Decode decode) {
  const auto first = decode(bytes);
  Require(first.packet.has_value() != !first.error.empty());
  if (!first.packet) return;
  const wire::Bytes encoded = wire::Encode(*first.packet);
  const auto second = decode(std::span<const std::uint8_t>(encoded));
  Require(second.packet.has_value());
  Require(wire::Encode(*second.packet) == encoded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  RoundTrip(bytes, [](auto b) { return wire::DecodeClientPacket(b); });
  RoundTrip(bytes, [](auto b) { return wire::DecodeServerPacket(b); });
  return 0;
}
