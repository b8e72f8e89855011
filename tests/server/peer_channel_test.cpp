/*
 * Covers how one peer's outgoing packets are passed to an attached link, kept for a resume, and
 * ended by a last packet. Each test numbers its packets from 1 by hand, since resuming works on
 * those sequence numbers.
 */
#include "server/peer_channel.h"

#include <gtest/gtest.h>

#include <vector>

using namespace service_logic::rooms;

namespace {

ServerPacket Pong(std::uint64_t sequence) { return {sequence, down::Pong{static_cast<std::int64_t>(sequence), 0}}; }

std::uint64_t SequenceOf(const server::PeerChannel::Bytes& bytes) {
  return wire::DecodeServerPacket(*bytes).packet->sequence;
}

}  // namespace

TEST(PeerChannel, KeepsTheLatestPacketsForAResumeAndRefusesOneThatReachesBackFurther) {
  server::PeerChannel channel;
  std::vector<std::uint64_t> passedOn;
  channel.Attach([&](const server::PeerChannel::Bytes& bytes, bool) { passedOn.push_back(SequenceOf(bytes)); });
  channel.Send(Pong(1));
  channel.Send(Pong(2));
  EXPECT_EQ(passedOn, (std::vector<std::uint64_t>{1, 2}));

  channel.Detach();
  // With 100 more packets than are kept, 1 to 100 have been dropped and `oldestKept` comes to 101.
  // Resuming after 100 needs 101 onward and works; resuming after 99 would need 100.
  const std::uint64_t last = server::PeerChannel::kKeptPackets + 100;
  for (std::uint64_t s = 3; s <= last; ++s) channel.Send(Pong(s));
  EXPECT_EQ(passedOn.size(), 2u) << "kept only while no link is attached";

  const std::uint64_t oldestKept = last - server::PeerChannel::kKeptPackets + 1;
  EXPECT_TRUE(channel.CanResumeAfter(oldestKept - 1));
  EXPECT_FALSE(channel.CanResumeAfter(oldestKept - 2)) << "a packet it needs is no longer kept";
  EXPECT_TRUE(channel.CanResumeAfter(last)) << "it missed nothing";
  EXPECT_FALSE(channel.CanResumeAfter(last + 1)) << "a packet never sent";
  // Only what follows the given number is returned, oldest first.
  const auto after = channel.After(last - 2);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(SequenceOf(after[0]), last - 1);
  EXPECT_EQ(SequenceOf(after[1]), last);
}

TEST(PeerChannel, ThePeersLastPacketWithNoLinkToHearItEndsTheChannel) {
  server::PeerChannel channel;
  int ended = 0;
  channel.ended = [&] { ++ended; };
  channel.Send(Pong(1));
  EXPECT_EQ(ended, 0);
  // No link was ever attached, yet `ended` runs, and it runs once.
  channel.Send({2, down::Disconnected{DisconnectCause::ServerTimeout}});
  EXPECT_EQ(ended, 1);
}
